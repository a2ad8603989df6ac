#include "game/SoundToggle.h"

#include "engine/audio/Audio.h"
#include "kit/data/MyPlayerPref.h"

using Scripts::KestGameKit::Data::MyPlayerPref;

void SoundToggle::Reflect(engine::FieldVisitor& v) {
  v.Field("label", label);
  v.Field("onText", onText);
  v.Field("offText", offText);
  v.Op("Toggle", this, &SoundToggle::Toggle);
}

void SoundToggle::OnCreate() {
  if (MyPlayerPref::GetInt(kSoundOffKey) == 1) engine::Audio::SetMuted(true);
}

void SoundToggle::OnEnable() { ShowState(); }

void SoundToggle::Toggle() {
  const bool muted = !engine::Audio::IsMuted();
  engine::Audio::SetMuted(muted);
  MyPlayerPref::SetInt(kSoundOffKey, muted ? 1 : 0);
  // The button's own tap went unheard while the sound was off: it answers once it is back.
  if (!muted) engine::Audio::Play("tap");
  ShowState();
}

void SoundToggle::ShowState() {
  if (label) label->SetText(engine::Audio::IsMuted() ? offText : onText);
}
