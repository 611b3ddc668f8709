#pragma once

// The thirteen windows of one program run, created in order TForm1 to
// TForm13 (Form1 to Form13). Every window reaches the others, the shared
// design state and the section-analysis state through this one object: there
// are no global window pointers.
struct DesignState;
namespace shallow {
struct VerificaState;
}

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;

struct Windows {
    DesignState &state;
    shallow::VerificaState &verifica;
    TForm1 *Form1 = nullptr;
    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm4 *Form4 = nullptr;
    TForm5 *Form5 = nullptr;
    TForm6 *Form6 = nullptr;
    TForm7 *Form7 = nullptr;
    TForm8 *Form8 = nullptr;
    TForm9 *Form9 = nullptr;
    TForm10 *Form10 = nullptr;
    TForm11 *Form11 = nullptr;
    TForm12 *Form12 = nullptr;
    TForm13 *Form13 = nullptr;
};
