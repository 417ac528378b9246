#pragma once
// The new-user walk goes on item by item: each stretch starts on the first screen of its
// item (or group of items) as the stretch before it leaves it, types a typical return's
// answers through the screens and ends on the first screen after the item. The walk of
// NewUserWalkTest chains the stretches in interview order; a stretch whose predecessor is
// not there yet has a test of its own that starts on its first screen.
namespace ovix::testing {

class InterviewDriver;

}  // namespace ovix::testing
