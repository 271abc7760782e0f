#include "game/room/HologramPreference.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentReaders.h"

namespace quillow {

void HologramPreference::Apply(engine::Material& m, engine::TexturePtr mainTexture) const {
  if (customMainTexture)
    m.SetTexture("_MainTex", customMainTexture);
  else if (mainTexture)
    m.SetTexture("_MainTex", std::move(mainTexture));
  m.SetColor("_HologramColor", hologramColor);
  m.SetColor("_IgnoreColor1", ignoreColor1);
  m.SetColor("_IgnoreColor2", ignoreColor2);
  m.SetFloat("_Tolerance1", tolerance1);
  m.SetFloat("_Tolerance2", tolerance2);
  m.SetFloat("_SmoothEdge1", smoothEdge1);
  m.SetFloat("_SmoothEdge2", smoothEdge2);
  m.SetFloat("_ContourRemovalWidth", contourRemovalWidth);
  m.SetFloat("_ContourTolerance", contourTolerance);
  m.SetColor("_KeepColor", keepColor);
  m.SetFloat("_KeepTolerance", keepTolerance);
  m.SetFloat("_KeepSmoothEdge", keepSmoothEdge);
  m.SetFloat("_KeepThreshold", keepThreshold);
  m.SetFloat("_ScanLineFrequency", scanLineFrequency);
  m.SetFloat("_ScanLineSpeed", scanLineSpeed);
  m.SetFloat("_JitterStrength", jitterStrength);
  m.SetFloat("_CircularJitter", circularJitter);
  m.SetFloat("_CircularJitterSpeed", circularJitterSpeed);
  m.SetFloat("_CircularJitterFrequency", circularJitterFrequency);
  m.SetFloat("_GlitchAmount", glitchAmount);
  m.SetFloat("_GlitchUV", glitchUV);
  m.SetFloat("_GlitchUVIntensity", glitchUVIntensity);
  m.SetFloat("_Transparency", transparency);
  m.SetFloat("_EdgeFadeX", edgeFadeX);
  m.SetFloat("_EdgeFadeY", edgeFadeY);
  m.SetFloat("_EdgeSmoothness", edgeSmoothness);
  m.SetFloat("_EnableCurvedScreen", enableCurvedScreen ? 1.0f : 0.0f);
  m.SetFloat("_CurvatureAmount", curvatureAmount);
  m.SetFloat("_CurvatureOffset", curvatureOffset);
  m.SetTexture("_DepthMap", depthMap);
  m.SetFloat("_EnableDepthMap", depthMap ? 1.0f : 0.0f);
  m.SetFloat("_DepthStrength", depthStrength);
  m.SetFloat("_DepthOffset", depthOffset);
  m.SetFloat("_ViewDepthFactor", viewDepthFactor);
  Apply(m);
}

void from_json(const nlohmann::json& j, HologramPreference& p) {
  if (!j.is_object()) return;
  auto number = [&](const char* key, float& into) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) into = it->get<float>();
  };
  if (auto t = ReadTexture(j, "customMainTexture")) p.customMainTexture = t;
  if (auto t = ReadTexture(j, "depthMap")) p.depthMap = t;
  ReadColor(j, "hologramColor", p.hologramColor);
  ReadColor(j, "ignoreColor1", p.ignoreColor1);
  ReadColor(j, "ignoreColor2", p.ignoreColor2);
  ReadColor(j, "keepColor", p.keepColor);
  number("tolerance1", p.tolerance1);
  number("tolerance2", p.tolerance2);
  number("smoothEdge1", p.smoothEdge1);
  number("smoothEdge2", p.smoothEdge2);
  number("contourRemovalWidth", p.contourRemovalWidth);
  number("contourTolerance", p.contourTolerance);
  number("keepTolerance", p.keepTolerance);
  number("keepSmoothEdge", p.keepSmoothEdge);
  number("keepThreshold", p.keepThreshold);
  number("scanLineFrequency", p.scanLineFrequency);
  number("scanLineSpeed", p.scanLineSpeed);
  number("jitterStrength", p.jitterStrength);
  number("circularJitter", p.circularJitter);
  number("circularJitterSpeed", p.circularJitterSpeed);
  number("circularJitterFrequency", p.circularJitterFrequency);
  number("glitchAmount", p.glitchAmount);
  number("glitchUV", p.glitchUV);
  number("glitchUVIntensity", p.glitchUVIntensity);
  number("transparency", p.transparency);
  number("edgeFadeX", p.edgeFadeX);
  number("edgeFadeY", p.edgeFadeY);
  number("edgeSmoothness", p.edgeSmoothness);
  number("curvatureAmount", p.curvatureAmount);
  number("curvatureOffset", p.curvatureOffset);
  number("depthStrength", p.depthStrength);
  number("depthOffset", p.depthOffset);
  number("viewDepthFactor", p.viewDepthFactor);
  if (auto it = j.find("enableCurvedScreen"); it != j.end() && it->is_boolean()) p.enableCurvedScreen = it->get<bool>();
  if (auto it = j.find("colors"); it != j.end() && it->is_object())
    for (auto& [name, value] : it->items()) p.colors[name] = engine::ReadColorValue(value);
  if (auto it = j.find("floats"); it != j.end() && it->is_object())
    for (auto& [name, value] : it->items())
      if (value.is_number()) p.floats[name] = value.get<float>();
}

}  // namespace quillow
