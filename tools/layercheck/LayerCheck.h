#pragma once
// bc-layercheck: holds the targets, the #includes and the README's diagram to
// the layer order of the top-level CMakeLists.txt (BC_LAYERS, bottom to top,
// and BC_LAYER_<name>, the folders of each).
//
//   bc-layercheck [--known FILE] GRAPH SOURCE_ROOT
//
// GRAPH is the layer-graph.txt that cmake/LayerGraph.cmake writes into the
// build folder (its format is in LayerGraph.h); SOURCE_ROOT is the tree the
// graph was made from.
//
// Targets and layers. A target whose folder (where it is defined) is a layer
// folder or lies under one belongs to that layer; the longest such folder
// wins. Targets elsewhere (tests/, bench/, fuzz/) are in no layer. A layered
// target may depend (links or public) only on targets of its own layer or
// of layers below it, never on a target in no layer. The dependencies of all
// targets together must have no cycle.
//
// Who owns a file. A target's source files are its own (a file compiled into
// several targets goes to the first library among them, else to the first
// target). A header whose same-stem .cpp sits next to it is owned by the
// target of that .cpp. Any other file in the folder of a CMakeLists.txt that
// defines a library, or in a sub-folder without a CMakeLists.txt of its own,
// is a header-only part of a library there: of the first library with a
// source in the file's folder, or in the nearest folder above it, up to the
// CMakeLists.txt folder; failing that, of the first library defined there.
// A file under a CMakeLists.txt folder that defines no library (tests/,
// tests/play/, tests/support/ below tests/) is owned by no target.
//
// Includes. Every #include "..." of every source file of a target, and of
// every header its folder owns to it, is resolved as the compiler would:
// next to the includer first, then from the source root. Includes that name
// no file of the source tree (system headers, files generated into the build
// folder) are not checked. A file the includer's target T may include is one
// owned by T itself, by a target T depends on directly (links or public), or
// by a target reachable from one of those through public dependencies only:
// CMake's rule for which usage requirements reach a target. A file owned by
// no target may be included only from files under the folder of the nearest
// CMakeLists.txt above it (tests/support/ from anything under tests/); its
// own includes then count as the including target's.
//
// The README's diagram. README.md holds, between a line <!-- layers --> and
// a line <!-- /layers -->, a fenced block (``` lines) with one line per layer,
// the top layer first. A line starts with the layer's folders in the order
// of BC_LAYER_<name>, each written with a trailing '/' and separated by
// blanks; the first word without a trailing '/' starts the description,
// which is free text. A line that starts with a blank continues the layer of
// the line before it: its leading folders are appended to that layer's, the
// rest is more description. Blank lines are ignored.
//
//   <!-- layers -->
//   ```text
//   app/                the executable
//   engine/core/ engine/ui/
//     engine/render/    the platform stand-in
//   framework/json/     the JSON document model
//   ```
//   <!-- /layers -->
//
// Known violations. --known FILE names violations that are allowed for the
// time being, one a line ('#' starts a comment): "INCLUDER -> INCLUDED" for
// an include (the two files), "TARGET -> TARGET" for a dependency on a
// higher layer, and "A -> B -> ... -> A" for a cycle, starting at the first
// of its targets in name order. A listed violation that no longer occurs is
// itself an error, so the list only shrinks.
//
// Every violation is one line on the output; for an include:
//   presentation/Sound.cpp:3: includes play/Data.h (bc_play, layer play), but bc_presentation (layer
//   presentation) does not depend on bc_play
// Exit status: 0 no violations (one summary line), 1 violations (all of them,
// then a count), 2 a usage error or an input that cannot be read or parsed.

#include <ostream>
#include <span>
#include <string>

namespace bc::layercheck {

[[nodiscard]] int RunLayerCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace bc::layercheck
