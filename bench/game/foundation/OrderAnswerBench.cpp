// The order answer read through its bounds: a plain answer; a hostile one as large as the HTTP
// client delivers (16 MB, 8 million array elements), refused on its size; one within the size
// refused on its elements; and the guard's one pass over 16 MB with no element bound, against
// a plain count over the same bytes. The parser without the guard reads a small hostile body
// for scale (its cost per element grows with the body). Each reports the peak rise of the
// resident memory in its first pass.
#include <algorithm>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/property_tree/json_parser.hpp>

#include "engine/http/CCHttpClient.h"
#include "game/foundation/JsonGuard.h"
#include "game/foundation/OrderAnswer.h"
#include "tests/support/PeakMemory.h"

namespace {

// A granting answer beside an array of ones, `bytes` long.
std::string hostileAnswer(size_t bytes) {
    std::string body = R"({"ecode":"0","order":"A","x":[1)";
    body.reserve(bytes);
    while (body.size() + 4 <= bytes) body += ",1";
    return body + "]}";
}

void reportRise(benchmark::State& state, int64_t rise) {
    state.counters["peak_rise_MB"] = static_cast<double>(rise) / (1 << 20);
}

template <class Read>
void run(benchmark::State& state, const std::string& body, Read&& read) {
    reportRise(state, PeakMemory::riseDuring([&] { benchmark::DoNotOptimize(read(body)); }));
    for (auto _ : state) benchmark::DoNotOptimize(read(body));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}

bool readOrderAnswer(const std::string& body) {
    OrderAnswer answer;
    return OrderAnswer::read(body, answer);
}

void BM_OrderAnswerPlain(benchmark::State& state) {
    run(state, R"({"ecode": "0", "order": "A-77"})", readOrderAnswer);
}
BENCHMARK(BM_OrderAnswerPlain);

void BM_OrderAnswerHostile16MB(benchmark::State& state) {
    run(state, hostileAnswer(CCHttpClient::kMaxResponseBytes), readOrderAnswer);
}
BENCHMARK(BM_OrderAnswerHostile16MB);

void BM_OrderAnswerHostileWithinSize(benchmark::State& state) {
    run(state, hostileAnswer(OrderAnswer::kMaxBytes), readOrderAnswer);
}
BENCHMARK(BM_OrderAnswerHostileWithinSize);

void BM_GuardMeasure16MB(benchmark::State& state) {
    run(state, hostileAnswer(CCHttpClient::kMaxResponseBytes), [](const std::string& body) {
        return JsonGuard::measure(body, JsonGuard::kMaxNesting, body.size());
    });
}
BENCHMARK(BM_GuardMeasure16MB)->Unit(benchmark::kMillisecond);

void BM_CountCommas16MB(benchmark::State& state) {
    run(state, hostileAnswer(CCHttpClient::kMaxResponseBytes),
        [](const std::string& body) { return std::count(body.begin(), body.end(), ','); });
}
BENCHMARK(BM_CountCommas16MB)->Unit(benchmark::kMillisecond);

void BM_UnguardedParse64KB(benchmark::State& state) {
    run(state, hostileAnswer(OrderAnswer::kMaxBytes), [](const std::string& body) {
        std::istringstream stream(body);
        boost::property_tree::ptree tree;
        boost::property_tree::read_json(stream, tree);
        return tree.size();
    });
}
BENCHMARK(BM_UnguardedParse64KB)->Unit(benchmark::kMillisecond);

}  // namespace
