#pragma once
// The colours and numbers a hologram material is drawn with, each with the look's own
// default: the keyed colours cut away, the contour trimmed, the tint and scan lines, jitter
// and glitches, the fading edges, the curved screen and the depth push.
#include "engine/GuiTypes.h"

namespace quillow {

struct HologramSettings {
  engine::Color hologramColor{0, 0.65f, 1, 1};
  engine::Color ignoreColor1{0, 0, 0, 1}, ignoreColor2{0, 1, 0, 1};
  float tolerance1 = 0.1f, tolerance2 = 0.1f;
  float smoothEdge1 = 0.05f, smoothEdge2 = 0.05f;
  float contourRemovalWidth = 1, contourTolerance = 0.15f;
  engine::Color keepColor{1, 1, 1, 1};
  float keepTolerance = 0.1f, keepSmoothEdge = 0.05f, keepThreshold = 0.5f;
  float scanLineFrequency = 30, scanLineSpeed = 2;
  float jitterStrength = 0.01f;
  float circularJitter = 0.005f, circularJitterSpeed = 3, circularJitterFrequency = 10;
  float glitchAmount = 0.3f, glitchUV = 0.3f, glitchUVIntensity = 0.3f;
  float transparency = 0.8f;
  float edgeFadeX = 0.1f, edgeFadeY = 0.1f, edgeSmoothness = 0.05f;
  bool enableCurvedScreen = false;
  float curvatureAmount = 0.1f, curvatureOffset = 0;
  float depthStrength = 0.5f, depthOffset = 0, viewDepthFactor = 1;

  // Calls colour or number with each colour and number above but the curved screen's switch:
  // the material's property name, the preset's key and the field of `s` (const or not).
  template <class Settings, class Colour, class Number>
  static void EachProperty(Settings& s, Colour&& colour, Number&& number) {
    colour("_HologramColor", "hologramColor", s.hologramColor);
    colour("_IgnoreColor1", "ignoreColor1", s.ignoreColor1);
    colour("_IgnoreColor2", "ignoreColor2", s.ignoreColor2);
    number("_Tolerance1", "tolerance1", s.tolerance1);
    number("_Tolerance2", "tolerance2", s.tolerance2);
    number("_SmoothEdge1", "smoothEdge1", s.smoothEdge1);
    number("_SmoothEdge2", "smoothEdge2", s.smoothEdge2);
    number("_ContourRemovalWidth", "contourRemovalWidth", s.contourRemovalWidth);
    number("_ContourTolerance", "contourTolerance", s.contourTolerance);
    colour("_KeepColor", "keepColor", s.keepColor);
    number("_KeepTolerance", "keepTolerance", s.keepTolerance);
    number("_KeepSmoothEdge", "keepSmoothEdge", s.keepSmoothEdge);
    number("_KeepThreshold", "keepThreshold", s.keepThreshold);
    number("_ScanLineFrequency", "scanLineFrequency", s.scanLineFrequency);
    number("_ScanLineSpeed", "scanLineSpeed", s.scanLineSpeed);
    number("_JitterStrength", "jitterStrength", s.jitterStrength);
    number("_CircularJitter", "circularJitter", s.circularJitter);
    number("_CircularJitterSpeed", "circularJitterSpeed", s.circularJitterSpeed);
    number("_CircularJitterFrequency", "circularJitterFrequency", s.circularJitterFrequency);
    number("_GlitchAmount", "glitchAmount", s.glitchAmount);
    number("_GlitchUV", "glitchUV", s.glitchUV);
    number("_GlitchUVIntensity", "glitchUVIntensity", s.glitchUVIntensity);
    number("_Transparency", "transparency", s.transparency);
    number("_EdgeFadeX", "edgeFadeX", s.edgeFadeX);
    number("_EdgeFadeY", "edgeFadeY", s.edgeFadeY);
    number("_EdgeSmoothness", "edgeSmoothness", s.edgeSmoothness);
    number("_CurvatureAmount", "curvatureAmount", s.curvatureAmount);
    number("_CurvatureOffset", "curvatureOffset", s.curvatureOffset);
    number("_DepthStrength", "depthStrength", s.depthStrength);
    number("_DepthOffset", "depthOffset", s.depthOffset);
    number("_ViewDepthFactor", "viewDepthFactor", s.viewDepthFactor);
  }
};

}  // namespace quillow
