// Parse and write throughput of the JSON document model, side by side with RapidJSON (DOM parse,
// Writer) and nlohmann::json on the same three documents.
//
//   cmake --build --preset default --target bench_json && build/default/bench/bench_json

#include "JsonBenchDocuments.h"
#include "framework/json/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>

namespace {

// The static array is built on the first call and kept, so later calls only index into it. Each
// benchmark calls this before its timed loop, which keeps the building out of the figures. There
// is no bounds check: which must be 0, 1 or 2.
const std::string& Document(int which) {
    static const std::string documents[] = {bc::bench::Config(), bc::bench::TextTable(), bc::bench::Mixed()};
    return documents[which];
}

// Call this after the loop, when iterations() holds the final count. NAMES must keep the order of
// the array in Document, or a result gets the wrong label.
void Label(benchmark::State& state, int which) {
    static const char* const NAMES[] = {"config", "table", "mixed"};
    state.SetLabel(std::string(NAMES[which]) + " " + std::to_string(Document(which).size()) + " B");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Document(which).size()));
}

// --- parse ----------------------------------------------------------------------------------------

void ParseOurs(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Document(which);
    for (auto _ : state) {
        // The tree is declared inside the loop, so its destruction is timed along with the parse.
        bc::JTokenPtr root = bc::JToken::Parse(text);
        benchmark::DoNotOptimize(root);
    }
    Label(state, which);
}

void ParseRapidJson(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Document(which);
    for (auto _ : state) {
        // A fresh document each time means its allocator starts empty and is released in every
        // iteration, so no memory is reused between parses.
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    Label(state, which);
}

void ParseNlohmann(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Document(which);
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    Label(state, which);
}

// --- write ----------------------------------------------------------------------------------------
// Bytes processed count the input document, so parse and write figures compare directly.

void WriteOurs(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    // Parsed once, outside the loop, so that only the writing is timed.
    const bc::JTokenPtr root = bc::JToken::Parse(Document(which));
    for (auto _ : state) {
        std::string text = root->ToString();
        benchmark::DoNotOptimize(text);
    }
    Label(state, which);
}

void WriteOursPretty(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const bc::JTokenPtr root = bc::JToken::Parse(Document(which));
    for (auto _ : state) {
        // Throughput still counts the input's bytes, so longer output shows up as extra time and
        // not as more bytes.
        std::string text = root->ToFormatString();
        benchmark::DoNotOptimize(text);
    }
    Label(state, which);
}

void WriteRapidJson(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    rapidjson::Document document;
    document.Parse(Document(which).data(), Document(which).size());
    for (auto _ : state) {
        // A new buffer per iteration makes its growth from empty part of the cost, as with the
        // fresh strings of the other writers.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    Label(state, which);
}

void WriteNlohmann(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const nlohmann::json document = nlohmann::json::parse(Document(which));
    for (auto _ : state) {
        // dump() without arguments writes the compact form, the counterpart of RapidJSON's plain
        // Writer.
        std::string text = document.dump();
        benchmark::DoNotOptimize(text);
    }
    Label(state, which);
}

} // namespace

// DenseRange includes both ends, so each benchmark runs for 0, 1 and 2. A fourth document needs an
// entry in documents and in NAMES, and 3 as the upper end here.
BENCHMARK(ParseOurs)->DenseRange(0, 2);
BENCHMARK(ParseRapidJson)->DenseRange(0, 2);
BENCHMARK(ParseNlohmann)->DenseRange(0, 2);
BENCHMARK(WriteOurs)->DenseRange(0, 2);
BENCHMARK(WriteOursPretty)->DenseRange(0, 2);
BENCHMARK(WriteRapidJson)->DenseRange(0, 2);
BENCHMARK(WriteNlohmann)->DenseRange(0, 2);

BENCHMARK_MAIN();
