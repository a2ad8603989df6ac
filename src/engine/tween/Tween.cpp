/*
 * Answers queries and carries out controls for a tween named only by its slot index and
 * generation. Each call looks the slot up again through TweenManager, and a failed lookup makes it
 * a no-op or returns false or zero. Queries and settings accept any live tween, while controls go
 * through LiveTopLevel, which refuses one nested in a sequence. Play and pause only change flags
 * that the manager's next update reads; rewinding, completing and killing act at once and can run
 * callbacks.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenSlot.h"

namespace engine {

bool TweenHandle::IsActive() const {
  return TweenManager::LiveSlot(id_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
  auto* h = TweenManager::LiveSlot(id_);
  return h && (h->flags & tweening::kPlaying);
}

bool TweenHandle::IsComplete() const {
  auto* h = TweenManager::LiveSlot(id_);
  return h && (h->flags & tweening::kComplete);
}

bool TweenHandle::IsBackwards() const {
  auto* h = TweenManager::LiveSlot(id_);
  return h && (h->flags & tweening::kBackwards);
}

float TweenHandle::Duration(bool includeLoops) const {
  auto* h = TweenManager::LiveSlot(id_);
  if (!h) return 0.0f;
  return includeLoops ? static_cast<float>(TweenManager::Length(*h)) : h->duration;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  auto* h = TweenManager::LiveSlot(id_);
  if (!h) return 0.0f;
  return includeLoops ? static_cast<float>(TweenManager::TimeOf(*h)) : h->position;
}

int TweenHandle::CompletedLoops() const {
  auto* h = TweenManager::LiveSlot(id_);
  if (!h) return 0;
  // A finished tween rests at the end of its last loop instead of entering another, so that loop
  // is added here: three loops of 2 s end with loop 2 and position 2, giving 3.
  return h->loop + (h->duration > 0.0f && h->position >= h->duration ? 1 : 0);
}

int TweenHandle::Loops() const {
  auto* h = TweenManager::LiveSlot(id_);
  return h ? h->loops : 0;
}

// ---------------------------------------------------------------- controls

void TweenHandle::ChangeFlags(uint16_t set, uint16_t clear) const {
  TweenManager* m = TweenManager::Existing();
  auto* h = m ? m->LiveTopLevel(id_) : nullptr;
  // Clearing is applied last, so a bit in both masks ends up off.
  if (h) h->flags = static_cast<uint16_t>((h->flags | set) & ~clear);
}

void TweenHandle::Play() const { ChangeFlags(tweening::kPlaying, 0); }
void TweenHandle::Pause() const { ChangeFlags(0, tweening::kPlaying); }

void TweenHandle::TogglePause() const {
  if (IsPlaying()) {
    Pause();
  } else {
    Play();
  }
}

void TweenHandle::PlayForward() const { ChangeFlags(tweening::kPlaying, tweening::kBackwards); }
void TweenHandle::PlayBackwards() const { ChangeFlags(tweening::kPlaying | tweening::kBackwards, 0); }

void TweenHandle::Rewind() const {
  TweenManager* m = TweenManager::Existing();
  if (m && m->LiveTopLevel(id_)) m->Rewind(id_.index, true);
}

void TweenHandle::Restart() const {
  TweenManager* m = TweenManager::Existing();
  if (!m || !m->LiveTopLevel(id_)) return;
  m->Rewind(id_.index, false);
  // Must follow the rewind, which clears kPlaying itself.
  ChangeFlags(tweening::kPlaying, tweening::kBackwards);
}

void TweenHandle::Complete() const {
  TweenManager* m = TweenManager::Existing();
  if (m && m->LiveTopLevel(id_)) m->Complete(id_.index);
}

void TweenHandle::Kill(bool complete) const {
  TweenManager* m = TweenManager::Existing();
  if (!m || !m->LiveTopLevel(id_)) return;
  if (complete) m->Complete(id_.index);
  // Completing runs callbacks and, with auto disposal on, already kills the tween, so the handle
  // is looked up again before killing.
  if (m->LiveTopLevel(id_)) m->Kill(id_.index, true);
}

// ---------------------------------------------------------------- settings

void TweenHandle::ApplyEase(Ease ease) const {
  if (auto* h = TweenManager::LiveSlot(id_)) h->ease = ease;
}

void TweenHandle::ApplyLoops(int loops, LoopType type) const {
  auto* h = TweenManager::LiveSlot(id_);
  if (!h) return;
  // Any negative count becomes -1 (endless) and 0 becomes 1. A sequence records a tween's length
  // when it is added, so later changes here do not alter that recorded length.
  h->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  h->loopType = type;
}

void TweenHandle::ApplyAutoKill(bool autoKill) const {
  if (auto* h = TweenManager::LiveSlot(id_))
    h->flags = static_cast<uint16_t>(autoKill ? h->flags | tweening::kAutoKill : h->flags & ~tweening::kAutoKill);
}

void TweenHandle::ApplyUnscaled(bool unscaled) const {
  if (auto* h = TweenManager::LiveSlot(id_))
    h->flags = static_cast<uint16_t>(unscaled ? h->flags | tweening::kUnscaled : h->flags & ~tweening::kUnscaled);
}

void TweenHandle::ApplyTarget(const Object& target) const {
  TweenManager* m = TweenManager::Existing();
  if (m && m->Live(id_)) m->Bind(id_.index, target);
}

void TweenHandle::ApplyCallback(Slot slot, TweenCallback callback) const {
  TweenManager* m = TweenManager::Existing();
  // The Slot value indexes the array in TweenManager::SetCallback, so both must keep the same
  // order.
  if (m && m->Live(id_)) m->SetCallback(id_.index, static_cast<int>(slot), std::move(callback));
}

}  // namespace engine
