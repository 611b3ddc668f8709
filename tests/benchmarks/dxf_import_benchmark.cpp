// Times the DXF import's judgement (dxf::esito_dxf) of a drawing whose model
// space places one block n times, the block nested n deep, at n = 2,000 and
// 20,000: each block is followed once whatever places it, so ten times n
// should cost about ten times as much, not a hundred times (benchmark's
// complexity fit says N or N lg N, not N^2). The drawing is read
// (TReadDXF::leggi_testo) before the timed loop; BM_LeggiTesto times that
// read alone. Run by hand.
#include "dxf/import_dxf.h"
#include "dxf/read_dxf.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

std::string insert(const std::string &block, const std::string &x)
{
    return "  0\nINSERT\n  8\n0\n  2\n" + block + "\n 10\n" + x + "\n 20\n0\n 30\n0\n";
}

std::string block(const std::string &name, const std::string &entities)
{
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n" + entities +
           "  0\nENDBLK\n  8\n0\n";
}

// Blocks B0 ... Bn, each placing the next beside a line on another layer
// (nothing the import takes), n INSERTs of B0 and a square cap of two piles.
std::string drawing(int n)
{
    const std::string line = "  0\nLINE\n  8\nQUOTE\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n";
    std::string text = "  0\nSECTION\n  2\nBLOCKS\n";
    for (int k = 0; k < n; ++k)
        text += block("B" + std::to_string(k), insert("B" + std::to_string(k + 1), "0") + line);
    text += block("B" + std::to_string(n), line);
    text += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\nP1\n 66\n1\n";
    for (const char *xy : {"0\n 20\n0", "0\n 20\n2", "2\n 20\n2", "2\n 20\n0"})
        text += "  0\nVERTEX\n  8\nP1\n 10\n" + std::string(xy) + "\n";
    text += "  0\nSEQEND\n";
    for (const char *x : {"0.5", "1.5"})
        text += "  0\nCIRCLE\n  8\nPALO\n 10\n" + std::string(x) + "\n 20\n1\n 40\n0.3\n";
    for (int k = 0; k < n; ++k)
        text += insert("B0", std::to_string(k));
    return text + "  0\nENDSEC\n  0\nEOF\n";
}

void BM_EsitoDxf(benchmark::State &bench)
{
    const int n = int(bench.range(0));
    TReadDXF lettore;
    if (!lettore.leggi_testo(drawing(n)) || lettore.inserimenti.size() != std::size_t(n)) {
        bench.SkipWithError("the drawing was not read whole");
        return;
    }
    for (auto _ : bench) {
        const dxf::ImportDXF r = dxf::esito_dxf(lettore, "blocchi.dxf");
        if (!r.rifiuto.empty() || r.pali.size() != 2) {
            bench.SkipWithError(r.rifiuto.c_str());
            break;
        }
        benchmark::DoNotOptimize(r.pali.data());
    }
    bench.SetComplexityN(n);
}
BENCHMARK(BM_EsitoDxf)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LeggiTesto(benchmark::State &bench)
{
    const int n = int(bench.range(0));
    const std::string text = drawing(n);
    TReadDXF lettore;
    for (auto _ : bench)
        benchmark::DoNotOptimize(lettore.leggi_testo(text));
    bench.SetBytesProcessed(int64_t(bench.iterations()) * int64_t(text.size()));
    bench.SetComplexityN(n);
}
BENCHMARK(BM_LeggiTesto)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
