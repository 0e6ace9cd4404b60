#pragma once
// The layer graph that cmake/LayerGraph.cmake writes at configure time
// (build/<preset>/layer-graph.txt): one record a line, fields separated by
// tabs, paths relative to the source root, '#' starting a comment line.
//
//   format  1
//   layer   NAME  FOLDER...       the layers, bottom first
//   target  NAME  TYPE  FOLDER    TYPE as CMake names it (STATIC_LIBRARY, EXECUTABLE, ...);
//                                 FOLDER is "." for the source root
//   sources NAME  FILE...         the target's files
//   links   NAME  TARGET...       its direct dependencies (PUBLIC and PRIVATE)
//   public  NAME  TARGET...       the ones its dependents see (PUBLIC and INTERFACE)
//
// sources, links and public lines name a target declared before them, at
// most once each. Every dependency must be a target of the file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::layercheck {

struct GraphLayer {
    std::string name;
    std::vector<std::string> folders;
};

struct GraphTarget {
    std::string name;
    std::string type;
    std::string folder; // "" for the source root
    std::vector<std::string> sources;
    std::vector<std::size_t> links;       // indices into LayerGraph::targets
    std::vector<std::size_t> publicLinks; // indices into LayerGraph::targets
    int line = 0;                         // of its target record

    [[nodiscard]] bool IsLibrary() const { return type.ends_with("_LIBRARY"); }
};

struct LayerGraph {
    std::vector<GraphLayer> layers;
    std::vector<GraphTarget> targets;
};

// `name` is used in the error, which reads "<name>:<line>: <problem>".
[[nodiscard]] std::optional<LayerGraph> ParseLayerGraph(std::string_view text, const std::string& name,
                                                        std::string& error);

} // namespace bc::layercheck
