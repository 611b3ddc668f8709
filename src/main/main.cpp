/*
 * Hands the command line to programma_principale and returns its exit code.
 */
#include "main/program.h"

int main(int argc, char **argv)
{
    return programma_principale(argc, argv);
}
