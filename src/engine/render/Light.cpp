/*
 * Exposes a light's settings to field visitors, along with SetIntensity as an operation called by
 * name.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::Reflect(FieldVisitor& v) {
  v.Field("lightType", type_);
  v.Field("color", color_);
  v.Field("intensity", intensity_);
  v.Field("range", range_);
  v.Field("spotAngle", spotAngle_);
  v.Op("SetIntensity", this, &Light::SetIntensity);
}

}  // namespace engine
