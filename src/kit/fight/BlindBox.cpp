/*
 * Holds a box's item keys and the pack of their models, and plays its opening. Creation stores the
 * box's first four children as flaps, and filling the box swaps in a new pack and key list.
 * Opening reads only the flaps and the box's own rotation, so it neither needs nor changes the
 * contents.
 */
#include "kit/fight/BlindBox.h"
#include "engine/audio/Audio.h"

#include "engine/app/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Tumblebout {

using LoggerSTD::MyLogger;

void BlindBox::Reflect(engine::FieldVisitor& v) {
  v.Field("insideItems", insideItems);
  v.Field("pages", pages);
  v.Field("packRoot", packRoot);
  v.Field("rotatePage1Duration", rotatePage1Duration);
  v.Field("rotatePage2Duration", rotatePage2Duration);
  v.Field("boxScaleDuration", boxScaleDuration);
  v.Op("OpenBlindBox", this, &BlindBox::OpenBlindBox);
}

void BlindBox::OnCreate() {
  engine::Transform& self = GetTransform();
  // A box with fewer than four children is a broken template; it opens the flaps it has
  // rather than taking the level down with it.
  if (self.ChildCount() < pages.size())
    MyLogger::LogError("BlindBox==>" + Name() + " has " + std::to_string(self.ChildCount()) + " flaps, not 4");
  for (size_t i = 0; i < pages.size(); ++i) pages[i] = engine::Ref<engine::Transform>(self.Child(i));
}

void BlindBox::SetBlindBoxContent(engine::Transform& pack, const std::string& itemText) {
  packRoot = engine::Ref<engine::Transform>(&pack);
  pack.GameObject().SetActive(true);
  // Empty pieces stay in the list, so "a;;b" gives three keys, the middle one empty.
  insideItems = engine::text::Split(itemText, divideChar);
}

void BlindBox::OpenBlindBox() {
  engine::Audio::Play("box_open");
  const engine::Vector3 e = GetTransform().EulerAngles();
  // The first pair turns about Z and the second about X, each pair in opposite directions. With
  // the box at (0, 90, 0), flap 0 ends at (0, 90, -120). These are end angles, not steps, so
  // opening again aims at the same pose.
  const engine::Vector3 targets[4] = {
      {e.x, e.y, e.z - 120.0f}, {e.x, e.y, e.z + 120.0f}, {e.x - 120.0f, e.y, e.z}, {e.x + 120.0f, e.y, e.z}};
  const float durations[4] = {rotatePage1Duration, rotatePage1Duration, rotatePage2Duration, rotatePage2Duration};

  // All five start together at the start of the sequence.
  engine::Sequence seq = engine::Sequence::Create();
  for (size_t i = 0; i < 2; ++i)
    if (pages[i]) seq.Join(engine::tween::RotateTo(*pages[i], targets[i], durations[i]));
  seq.Join(engine::tween::ShakeScale(GetTransform(), boxScaleDuration, 1.0f, 10, 90.0f, true));
  for (size_t i = 2; i < 4; ++i)
    if (pages[i]) seq.Join(engine::tween::RotateTo(*pages[i], targets[i], durations[i]));
}

}  // namespace Scripts::KestGameKit::Tumblebout
