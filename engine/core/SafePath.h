#pragma once
// The one check that a content path stays inside the folder it is read from:
// relative, '/'-separated, with no empty, "." or ".." segment, no backslash
// and no NUL. Resources, the streamed files and the scene and prefab loader
// all refuse what fails it, so no file outside assets/ is ever read by name.

#include <string_view>

namespace bc {

[[nodiscard]] bool IsSafeRelativePath(std::string_view path);

} // namespace bc
