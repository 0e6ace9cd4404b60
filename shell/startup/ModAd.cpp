#include "shell/startup/ModAd.h"

namespace bc {

Routine ModAd::OnInit() { co_await NextFrame(); }

} // namespace bc
