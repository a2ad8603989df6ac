/*
 * Runs both reporters, then the optional shot writer, from the host's frame observer, so what they
 * report reaches the writer first.
 */
#include "app/RunReport.h"

#include <cstdio>

#include "app/GameHost.h"
#include "app/ShotWriter.h"

namespace app {

RunReport::RunReport(GameHost& host, ShotWriter* shots)
    : host_(host), events_(stdout), gameplay_(host.Runtime(), stdout), shots_(shots) {
  host_.SetFrameObserver([this] {
    events_.Observe();
    gameplay_.Observe();
    if (shots_) shots_->AfterFrame();
  });
  if (shots_) {
    shots_->ListenTo(events_);
    shots_->ListenTo(gameplay_);
  }
}

// The observer captures `this`, so it goes first.
RunReport::~RunReport() { host_.SetFrameObserver({}); }

}  // namespace app
