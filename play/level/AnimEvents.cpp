/*
 * Forwards animation events to the objects they concern: tip events climb from the animated object
 * to its tip, while the time-up event searches the world for the level clock and does nothing if
 * there is none.
 */
#include "play/level/AnimEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "play/clock/LevelTimer.h"
#include "play/level/TipsCollect.h"

namespace bc {
namespace {

// Logs the event and the object's path when no tip is found, so a handler only has to test for
// null.
TipsCollect* OwningTip(const Component& c, const char* event) {
    TipsCollect* tip = c.gameObject()->GetComponentInParent<TipsCollect>();
    if (tip == nullptr)
        Log::Warning(std::string("[AnimEvents] ") + event + " on " + c.gameObject()->GetPath() +
                     " has no tip above it");
    return tip;
}

} // namespace

void AnimEvents::AddTips() {
    if (TipsCollect* tip = OwningTip(*this, "AddTips")) tip->Credit();
}

void AnimEvents::CleanTipsAnimEvent() {
    if (TipsCollect* tip = OwningTip(*this, "CleanTipsAnimEvent")) tip->Remove();
}

void AnimEvents::StartTipsDeparting() {
    if (TipsCollect* tip = OwningTip(*this, "StartTipsDeparting")) tip->StartDeparting();
}

void AnimEvents::TimeUpDisableInteraction() {
    if (LevelTimer* timer = World::Current().FindObjectOfType<LevelTimer>(true))
        timer->TimeUpDisableInteraction();
}

// Clips find handlers by these strings, so a renamed handler must keep its string or the clips
// must change too.
void AnimEvents::Describe(TypeInfo<AnimEvents>& t) {
    t.Method("AddTips", &AnimEvents::AddTips);
    t.Method("CleanTipsAnimEvent", &AnimEvents::CleanTipsAnimEvent);
    t.Method("StartTipsDeparting", &AnimEvents::StartTipsDeparting);
    t.Method("TimeUpDisableInteraction", &AnimEvents::TimeUpDisableInteraction);
    t.Method("CustomerArrivalSound", &AnimEvents::CustomerArrivalSound);
}

} // namespace bc
