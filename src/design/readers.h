#pragma once

#include <functional>
#include <string>

struct DesignState;

// The sign convention of the load tables, as chosen in the dialog
// "CONVENZIONE"; Nessuna when no button is checked.
enum class Convenzione { Nessuna, Straus7, Sap2000, SegniEffettivi };

// The name shown in the page's status bar: "STRAUS7", "SAP2000",
// "SEGNI EFFETTIVI"; empty for Nessuna.
std::string testo_convenzione(Convenzione convenzione);

// What a reader needs from its window.
struct LoadTableSource {
    std::string countText;                              // the count field's text
    std::function<std::string(int col, int row)> cell;  // throws platform::GridError outside the table
    Convenzione convenzione = Convenzione::Nessuna;     // not used by the column readers
    std::function<void(const std::string &)> setStatus; // status panel 1; not used by the column readers
};

// The pile-cap table into n_comb, soll, tipo_comb, nome_comb, s_comb, e1x..e2y.
// Rows 1..n; columns: name 2, Fx Fy Fz Mx My 3..7, type 8, s 9,
// N1 e1x e1y 10..12, N2 e2x e2y 13..15. Types handled: "SLU", "SLV".
void leggi_soll_pali(DesignState &state, const LoadTableSource &source);

// The shallow-footing table, the same and also Lx_comb, Ly_comb. Columns:
// name 2, loads 3..7, type 8, Lx Ly 9..10, s 11, N1 e1x e1y 12..14,
// N2 e2x e2y 15..17. Types handled: "SLU", "SLE_qp", "SLV".
//
// Both: the count is parsed before anything is sized (a conversion error for
// a negative or non-integer count). Loads go into soll[i] in the program's
// convention (Fz positive in compression, N1 and N2 factored 1.5 for "SLU");
// a row of a type not handled, or with no convention, gets zero loads. The
// status text is written after each row when a convention is chosen. A cell
// that is not a number ends the reading with a conversion error; what was
// stored before it stays.
void leggi_soll_superf(DesignState &state, const LoadTableSource &source);

// Further column k (2, 3 or 4): soll2, soll3 or soll4 from its own table
// (loads in columns 2..6), taken as they stand for rows whose main type
// (tipo_comb, from leggi_soll_superf) is "SLU", "SLE_qp" or "SLV", zero for
// any other row. Sets n_comb from the count text.
void leggi_soll_pilastro(DesignState &state, int k, const LoadTableSource &source);
void leggi_soll_pilastro2(DesignState &state, const LoadTableSource &source);
void leggi_soll_pilastro3(DesignState &state, const LoadTableSource &source);
void leggi_soll_pilastro4(DesignState &state, const LoadTableSource &source);
