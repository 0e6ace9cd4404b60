#pragma once
// A local notification: its title, its text and when it fires. The module
// keeps records by identity (AddRepeat adds a record once however often it
// is given), and firing a record fills in its time fields (NotificationTime),
// so records are shared, not copied.

#include "client/NotificationTime.h"

#include <string>

namespace bc {

struct NotificationInfo {
    std::string Title;
    std::string Message;
    NotificationTime Time;
};

} // namespace bc
