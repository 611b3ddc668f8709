// Micro-benchmarks of the two shallow-footing routines that run once per load
// row: the no-tension solve of the slab under a biaxial load outside the kern,
// and the settlement of a ten-layer soil. Run by hand to compare changes.
#include "design/design_state.h"
#include "shallow/cedimenti.h"
#include "shallow/verifica.h"

#include <benchmark/benchmark.h>

namespace {

// A 2 m x 2 m slab laid out as the run lays it (vertices 1..4, the fifth
// repeating the first), clockwise.
shallow::VerificaState squareSlab()
{
    DesignState state;
    state.suola.x = {0, 1, -1, -1, 1, 1};
    state.suola.y = {0, -1, -1, 1, 1, -1};
    shallow::VerificaState v;
    shallow::prepara_sezione_suola(v, state, false);
    return v;
}

void BM_SezioneParzializzataBiaxial(benchmark::State &bench)
{
    const shallow::VerificaState slab = squareSlab();
    // e = 0.4 m both ways: outside the kern of a 2 m square (B/6 = 0.33 m).
    const shallow::soll_esterne actions{100, 40, 40};
    for (auto _ : bench) {
        shallow::VerificaState v = slab;
        shallow::deform result;
        const auto solve = shallow::sezione_parzializzata(v, actions, result, 0, 0);
        benchmark::DoNotOptimize(solve.iterations);
    }
}
BENCHMARK(BM_SezioneParzializzataBiaxial);

void BM_CedimentiTenLayers(benchmark::State &bench)
{
    DesignState s;
    s.tipo_comb = {"", "SLE_qp"};
    s.soll.assign(2, soll_est{});
    s.soll[1].Fz = 800;
    s.Lx_comb = {0, 2.5};
    s.Ly_comb = {0, 2.0};
    s.gamma_t = 19;
    s.D = 1.0;

    shallow::SettlementInput input;
    input.n_livelli = "10";
    for (int k = 0; k < 10; ++k)
        input.strati.push_back({"1.5", "10", std::to_string(10 + 5 * k)});

    for (auto _ : bench) {
        const auto result = shallow::cedimenti(s, 1, input);
        benchmark::DoNotOptimize(result.rows.size());
    }
}
BENCHMARK(BM_CedimentiTenLayers);

} // namespace

BENCHMARK_MAIN();
