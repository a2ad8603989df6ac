/*
 * Builds sequences by passing each step to the tween manager, which holds the timeline; a Sequence
 * here is just an id. Each building method looks up the manager, checks that the id is still a
 * live sequence and asks whether the step may be added, and only then changes the timeline. A
 * refused step changes nothing here, and the same handle comes back either way, so calls can be
 * chained.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenSlot.h"

namespace engine {
namespace {
// A time before the start, or NaN (which std::max would keep), places the step at the start.
float AtOrAfterStart(float time) { return time > 0.0f ? time : 0.0f; }
}  // namespace

Sequence Sequence::Create() {
  TweenManager* m = TweenManager::Current();
  return m ? m->MakeSequence() : Sequence();
}

Sequence Sequence::Append(Tween tween) const {
  TweenManager* m = TweenManager::Existing();
  // The order of the tests matters: the id's index is used only once LiveSequence has accepted the
  // id. The start is the duration so far, so after 2 seconds of steps the tween begins at 2.
  if (m && m->LiveSequence(id_) && m->CanAdd(id_.index, tween.Id(), "Append"))
    m->AddItem(id_.index, m->HotOf(id_.index).duration, tween.Id());
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  TweenManager* m = TweenManager::Existing();
  // Starts at the recorded start of the last step, not at the end: after a 1 second tween appended
  // at 2, a joined one also starts at 2, not 3.
  if (m && m->LiveSequence(id_) && m->CanAdd(id_.index, tween.Id(), "Join"))
    m->AddItem(id_.index, m->ColdOf(id_.index).lastStart, tween.Id());
  return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
  TweenManager* m = TweenManager::Existing();
  if (m && m->LiveSequence(id_) && m->CanAdd(id_.index, tween.Id(), "Insert"))
    m->AddItem(id_.index, AtOrAfterStart(time), tween.Id());
  return *this;
}

Sequence Sequence::Prepend(Tween tween) const {
  TweenManager* m = TweenManager::Existing();
  if (!m || !m->LiveSequence(id_) || !m->CanAdd(id_.index, tween.Id(), "Prepend")) return *this;
  // Measured as it counts once nested: an endless tween plays one loop in a sequence.
  const auto& t = m->HotOf(tween.Id().index);
  // Shift comes before AddItem, so the new tween stays at 0 while the earlier steps move.
  // Prepending a tween of length 0.5 moves a step at 1 to 1.5.
  m->Shift(id_.index, t.loops < 0 ? t.duration : static_cast<float>(m->Length(t)));
  m->AddItem(id_.index, 0.0f, tween.Id());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenManager* m = TweenManager::Existing();
  // A zero, negative or NaN wait fails the last test and leaves the duration as it was.
  if (m && m->LiveSequence(id_) && m->CanExtend(id_.index, "AppendInterval") && seconds > 0.0f)
    m->HotOf(id_.index).duration += seconds;
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  TweenManager* m = TweenManager::Existing();
  if (m && m->LiveSequence(id_) && m->CanExtend(id_.index, "PrependInterval") && seconds > 0.0f) m->Shift(id_.index, seconds);
  return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
  TweenManager* m = TweenManager::Existing();
  if (m && m->LiveSequence(id_) && m->CanExtend(id_.index, "AppendCallback"))
    m->AddCallback(id_.index, m->HotOf(id_.index).duration, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
  TweenManager* m = TweenManager::Existing();
  if (m && m->LiveSequence(id_) && m->CanExtend(id_.index, "InsertCallback"))
    m->AddCallback(id_.index, AtOrAfterStart(time), std::move(callback));
  return *this;
}

}  // namespace engine
