/*
 * Chooses a palette entry at creation and writes it to the renderer's material. The index overload
 * checks the range and passes the colour to the overload that touches the material; a bad index or
 * a missing renderer ends the call without a report.
 */
#include "kit/tools/RendererColorful.h"

#include "engine/app/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

void RendererColorful::Reflect(engine::FieldVisitor& v) {
  v.Field("colorKey", colorKey);
  v.Field("colors", colors);
  v.Field("colorIndex", colorIndex);
  v.Field("rdr", rdr);
  v.Field("pro_id", pro_id);
  v.Op("SetMaterialColor", this, static_cast<void (RendererColorful::*)(int)>(&RendererColorful::SetMaterialColor));
}

void RendererColorful::OnCreate() {
  // Has to come before the colour is set, because the setter does nothing while `rdr` is null.
  rdr = GetComponent<engine::Renderer>();
  pro_id = engine::Shader::PropertyToID(colorKey);
  // An empty palette has nothing to pick from; the index stays -1 and nothing is set.
  if (colorIndex == -1 && !colors.empty()) colorIndex = engine::Random::Range(0, static_cast<int>(colors.size()));
  SetMaterialColor(colorIndex);
}

void RendererColorful::SetMaterialColor(const engine::Color& color) {
  if (rdr) rdr->GetMaterial()->SetColor(colorKey, color);
}

void RendererColorful::SetMaterialColor(int index) {
  if (index < 0 || static_cast<size_t>(index) >= colors.size()) return;
  SetMaterialColor(colors[static_cast<size_t>(index)]);
}
