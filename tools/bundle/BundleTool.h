#pragma once
// bc-bundle: makes and reads our asset bundles, so patches can be made by hand.
//
//   bc-bundle pack OUT [--kind KIND] [--name NAME] FILE ...
//       packs the files into the bundle OUT; --kind and --name apply to the
//       next FILE only. The kind defaults from the extension (svg/png sprite,
//       wav/ogg audio, ttf/otf font, bytes bytes, other text formats text; a
//       JSON prefab or scene needs --kind), the name to the file name without
//       extension.
//   bc-bundle list BUNDLE
//       one line per asset: kind, format, size in bytes, name (tab-separated).
//   bc-bundle name RESOURCE_PATH
//       the download file name a patch of that resource must have.
//
// Exit status: 0 done, 1 a file could not be read or written or a bundle is
// malformed, 2 a usage error.

#include <ostream>
#include <span>
#include <string>

namespace bc {

[[nodiscard]] int RunBundleTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace bc
