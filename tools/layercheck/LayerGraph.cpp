/*
 * Parses the text of a layer graph into layers and targets whose dependencies are indices, or
 * stops at the first bad record with one message that gives its line. ParseLayerGraph walks the
 * text once, splitting each record with SplitTabs and checking its paths with IsCleanPath. Layer,
 * target and sources records are stored as they are read. Dependency names are parked as
 * PendingLinks and resolved in a second pass, once the set of targets is complete.
 */
#include "tools/layercheck/LayerGraph.h"

#include <map>
#include <set>

namespace bc::layercheck {
namespace {

// Keeps empty fields, so two tabs in a row give an empty field between them and a trailing tab
// adds an empty last one. The result has at least one field, which lets the caller read fields[0]
// unchecked.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.emplace_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A relative path without empty, "." or ".." parts.
bool IsCleanPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty part.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// A links or public record waiting for the second pass; its line is kept so that an unknown name
// is still reported where it was written.
struct PendingLinks {
    std::size_t target;
    bool isPublic;
    int line;
    std::vector<std::string> names;
};

} // namespace

std::optional<LayerGraph> ParseLayerGraph(std::string_view text, const std::string& name,
                                          std::string& error) {
    LayerGraph graph;
    std::map<std::string, std::size_t, std::less<>> byName;
    std::map<std::string, std::string> layerOfFolder;
    // Target index and record kind together: a target may have one sources, one links and one
    // public record, but not two of a kind.
    std::set<std::pair<std::size_t, std::string>> seenRecords;
    std::vector<PendingLinks> pending;
    bool sawFormat = false;
    int lineNumber = 0;
    const auto fail = [&](int line, const std::string& problem) {
        error = name + ":" + std::to_string(line) + ": " + problem;
        return std::nullopt;
    };

    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A last line without a newline moves start to the end of the text, which ends the loop.
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        // Without this, files with Windows line endings would carry the '\r' into the last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitTabs(line);
        const std::string& kind = fields[0];
        if (!sawFormat) {
            if (kind != "format") return fail(lineNumber, "the first record must be 'format'");
            if (fields.size() != 2 || fields[1] != "1")
                return fail(lineNumber, "unknown format; this bc-layercheck reads format 1");
            sawFormat = true;
            continue;
        }
        if (kind == "layer") {
            if (fields.size() < 2 || fields[1].empty()) return fail(lineNumber, "a layer needs a name");
            for (const GraphLayer& layer : graph.layers)
                if (layer.name == fields[1])
                    return fail(lineNumber, "layer '" + fields[1] + "' appears twice");
            GraphLayer layer{fields[1], {}};
            for (std::size_t i = 2; i < fields.size(); ++i) {
                if (!IsCleanPath(fields[i]))
                    return fail(lineNumber,
                                "'" + fields[i] + "' is not a folder relative to the source root");
                // Folders are unique over the whole graph, so a folder repeated within one layer
                // fails too.
                const auto [it, added] = layerOfFolder.emplace(fields[i], layer.name);
                if (!added)
                    return fail(lineNumber, "folder " + fields[i] + " is in layer " + it->second +
                                                " and in layer " + layer.name);
                layer.folders.push_back(fields[i]);
            }
            graph.layers.push_back(std::move(layer));
        } else if (kind == "target") {
            if (fields.size() != 4 || fields[1].empty() || fields[2].empty())
                return fail(lineNumber, "a target record is: target NAME TYPE FOLDER");
            if (fields[3] != "." && !IsCleanPath(fields[3]))
                return fail(lineNumber, "'" + fields[3] + "' is not a folder relative to the source root");
            // The current size is the index the target gets from the push_back below, so the two
            // must stay in step.
            if (!byName.emplace(fields[1], graph.targets.size()).second)
                return fail(lineNumber, "target " + fields[1] + " appears twice");
            graph.targets.push_back(
                {fields[1], fields[2], fields[3] == "." ? std::string() : fields[3], {}, {}, {}, lineNumber});
        } else if (kind == "sources" || kind == "links" || kind == "public") {
            if (fields.size() < 2) return fail(lineNumber, "'" + kind + "' needs a target name");
            const auto found = byName.find(fields[1]);
            if (found == byName.end())
                return fail(lineNumber,
                            "'" + kind + "' names " + fields[1] + ", which no target record declared");
            if (!seenRecords.emplace(found->second, kind).second)
                return fail(lineNumber, "a second '" + kind + "' record for " + fields[1]);
            std::vector<std::string> items(fields.begin() + 2, fields.end());
            if (kind == "sources") {
                for (const std::string& file : items)
                    if (!IsCleanPath(file))
                        return fail(lineNumber, "'" + file + "' is not a path relative to the source root");
                graph.targets[found->second].sources = std::move(items);
            } else {
                // A dependency may be declared further down the file, so its name can't be looked
                // up yet.
                pending.push_back({found->second, kind == "public", lineNumber, std::move(items)});
            }
        } else {
            return fail(lineNumber, "unknown record '" + kind + "'");
        }
    }
    if (!sawFormat) return fail(lineNumber, "no 'format' record; is this a layer graph?");

    for (PendingLinks& links : pending) {
        GraphTarget& target = graph.targets[links.target];
        std::vector<std::size_t>& into = links.isPublic ? target.publicLinks : target.links;
        for (const std::string& dependency : links.names) {
            const auto found = byName.find(dependency);
            if (found == byName.end())
                return fail(links.line,
                            target.name + " depends on " + dependency + ", which is not a target here");
            // Indices stay valid when the graph is moved or copied, unlike pointers into the
            // vector. A name listed twice is entered twice.
            into.push_back(found->second);
        }
    }
    return graph;
}

} // namespace bc::layercheck
