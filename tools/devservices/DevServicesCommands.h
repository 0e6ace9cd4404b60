#pragma once
// The driver commands that reach the services running inside the game
// (burger-counter --dev-services):
//
//   svc get PATH            prints the JSON of a /dev/ endpoint, e.g. svc get /dev/counts
//   svc set JSON            changes settings: {"config": {...}, "hbTime": 60,
//                           "catalogue": [...]|"default", "redPoint": true}
//   svc fail JSON           adds fault rules: one rule or an array of them
//                           ({"route": "Client.Report", "status": 500, "times": 2})
//   svc fail clear          removes every fault rule
//   until-svc ROUTE N [MAX] advances frames until the services have received
//                           N requests on ROUTE in this run (an action such as
//                           Client.Alive, a path such as /feedback, or *),
//                           failing after MAX seconds of game time (default 30)
//
// JSON is one word of the script: no blanks, or the whole of it in double
// quotes with its own quotes escaped ("{\"hbTime\": 5}"). A refusal of
// the services (a bad setting or rule, an unknown endpoint) is a script
// error; an until-svc that is not reached is a failed expectation.
//
// The services answer on their own threads while the game runs on a virtual
// clock. A request in flight keeps headless frames in step with the wall
// clock, so what was sent before the limit is there by then; at the limit
// until-svc still gives the server up to two seconds of real time, stepping
// a frame every few milliseconds, for a request that was just sent.

namespace bc {

class DevServices;
class Driver;

// `services` may be null (the game runs without them): the commands then say so.
void InstallDevServicesCommands(Driver& driver, DevServices* services);

} // namespace bc
