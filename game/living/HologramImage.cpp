/*
 * Works out a hologram picture from a source picture on the CPU. FromMaterial collects the numbers
 * of the look, and RenderHologram applies them in four passes: keying and colouring the source,
 * trimming the contour, building tables per row and column, and finding a source pixel for each
 * output pixel. The first two passes work in source coordinates and the last in output
 * coordinates, joined by the lit picture and the cut alpha. Nothing is kept between calls and the
 * noise is a hash, so the same input and time give the same picture.
 */
#include "game/living/HologramImage.h"

#include <algorithm>
#include <cmath>

namespace quillow {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Edges that coincide make a hard step, which avoids a division by zero and lets a smooth edge of
// 0 cut sharply. With edges 0.2 and 0.4, x = 0.25 gives t = 0.25 and a result of about 0.16.
float Smoothstep(float e0, float e1, float x) {
  if (e1 <= e0) return x < e0 ? 0.0f : 1.0f;
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Distance of two colours, 0 (same) to 1 (black to white).
float Distance(const uint8_t* p, const engine::Color& c) {
  float dr = p[0] / 255.0f - c.r, dg = p[1] / 255.0f - c.g, db = p[2] / 255.0f - c.b;
  return std::sqrt((dr * dr + dg * dg + db * db) / 3.0f);
}

// A steady noise in -1..1 for a whole number pair: the same row at the same moment shakes the same way.
float Noise(int a, int b) {
  // The products overflow for larger inputs; unsigned arithmetic wraps by definition, where signed
  // overflow would be undefined.
  uint32_t h = uint32_t(a) * 374761393u + uint32_t(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xffffu) / 32767.5f - 1.0f;
}

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

HologramLook HologramLook::FromMaterial(const engine::Material& m) {
  HologramLook l;
  auto f = [&](const char* name, float& into) {
    if (auto it = m.floats().find(name); it != m.floats().end()) into = it->second;
  };
  auto c = [&](const char* name, engine::Color& into) {
    if (auto it = m.colors().find(name); it != m.colors().end()) into = it->second;
  };
  HologramSettings::EachProperty(
      l, [&](const char* property, const char*, engine::Color& into) { c(property, into); },
      [&](const char* property, const char*, float& into) { f(property, into); });
  // A material holds the switches as floats, and above 0.5 counts as on. The curve starts from the
  // field's own default, so a missing property leaves it as it was.
  float curved = l.enableCurvedScreen ? 1.0f : 0.0f, depth = 0;
  f("_EnableCurvedScreen", curved);
  l.enableCurvedScreen = curved > 0.5f;
  f("_EnableDepthMap", depth);
  l.enableDepthMap = depth > 0.5f;
  c("_Color", l.tint);
  return l;
}

void RenderHologram(const RgbaImage& source, const HologramLook& look, float time, RgbaImage& out,
                    const RgbaImage* depth) {
  const int W = source.width, H = source.height;
  if (out.width != W || out.height != H || out.pixels.size() != size_t(W) * size_t(H) * 4) out = RgbaImage(W, H);
  if (W <= 0 || H <= 0) return;

  // 1. Each source pixel once: the keyed colours cut away, the kept colour left as it is,
  //    everything else the hologram's colour by its brightness.
  std::vector<float> alpha(size_t(W) * H);
  std::vector<uint8_t> nearKey(size_t(W) * H);
  RgbaImage lit(W, H);
  // One reach serves both key colours: tolerances of 0.1 and 0.2 with a contour tolerance of 0.05
  // mark pixels closer than 0.25 to either.
  const float contourReach = std::max(look.tolerance1, look.tolerance2) + look.contourTolerance;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint8_t* p = source.at(x, y);
      const float d1 = Distance(p, look.ignoreColor1), d2 = Distance(p, look.ignoreColor2);
      // The smaller ramp wins, so matching either key colour is enough to cut a pixel away.
      const float keyed = std::min(Smoothstep(look.tolerance1, look.tolerance1 + look.smoothEdge1, d1),
                                   Smoothstep(look.tolerance2, look.tolerance2 + look.smoothEdge2, d2));
      const size_t i = size_t(y) * W + x;
      alpha[i] = keyed * (p[3] / 255.0f);
      nearKey[i] = std::min(d1, d2) < contourReach;
      const float keep =
          1.0f - Smoothstep(look.keepTolerance, look.keepTolerance + look.keepSmoothEdge, Distance(p, look.keepColor));
      uint8_t* q = lit.at(x, y);
      if (keep > look.keepThreshold) {
        q[0] = p[0], q[1] = p[1], q[2] = p[2];
      } else {
        // The weights sum to 1, so lum runs from 0 to 1 and k from 0.35 to 1: black still glows at
        // about a third of the hologram's colour.
        const float lum = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
        const float k = 0.35f + 0.65f * lum;
        q[0] = Byte(look.hologramColor.r * k), q[1] = Byte(look.hologramColor.g * k),
        q[2] = Byte(look.hologramColor.b * k);
      }
    }
  // 2. The contour: a pixel close to a keyed colour beside a cut-away pixel goes too.
  const int reach = std::clamp(int(std::lround(look.contourRemovalWidth)), 0, 8);
  // Cuts go into a copy while neighbours are tested against alpha. Cutting in place would turn
  // each removed pixel into a hole for the next and eat on through the contour.
  std::vector<float> cut = alpha;
  if (reach > 0)
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const size_t i = size_t(y) * W + x;
        if (alpha[i] <= 0.0f || !nearKey[i]) continue;
        bool besideHole = false;
        for (int dy = -reach; dy <= reach && !besideHole; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // The picture's border is no hole, so pixels there are not trimmed for lying at the
            // edge.
            if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
            if (alpha[size_t(ny) * W + nx] < 0.5f) {
              besideHole = true;
              break;
            }
          }
        if (besideHole) cut[i] = 0.0f;
      }

  // 3. What moves with time, worked out once a row or a column.
  const size_t rows = static_cast<size_t>(H), columns = static_cast<size_t>(W);
  std::vector<float> rowShift(rows), rowLight(rows), rowFade(rows), colShift(columns), colFade(columns);
  const int jitterTick = int(std::floor(time * 30.0f)), glitchTick = int(std::floor(time * 8.0f));
  for (int y = 0; y < H; ++y) {
    const float v = (y + 0.5f) / H;
    const float wave = 0.5f + 0.5f * std::sin(kTwoPi * (v * look.scanLineFrequency + time * look.scanLineSpeed));
    rowLight[size_t(y)] = 0.7f + 0.3f * wave;
    float shift = look.jitterStrength * Noise(y, jitterTick);
    shift += look.circularJitter * std::cos(time * look.circularJitterSpeed + v * look.circularJitterFrequency);
    const int band = int(v * 24.0f);
    // A band glitches when its noise, mapped to 0..1, falls below a quarter of glitchAmount: 0.2
    // picks about one band in twenty. The size of the shift comes from a second draw (band + 101),
    // since the first is low for the picked bands and would push them the same way.
    if ((Noise(band, glitchTick) * 0.5f + 0.5f) < look.glitchAmount * 0.25f)
      shift += look.glitchUV * look.glitchUVIntensity * Noise(band + 101, glitchTick);
    rowShift[size_t(y)] = shift;
    const float ey = std::min(v, 1.0f - v);
    rowFade[size_t(y)] =
        look.edgeFadeY + look.edgeSmoothness > 0 ? Smoothstep(0.0f, look.edgeFadeY + look.edgeSmoothness, ey) : 1.0f;
  }
  for (int x = 0; x < W; ++x) {
    const float u = (x + 0.5f) / W;
    colShift[size_t(x)] =
        look.circularJitter * std::sin(time * look.circularJitterSpeed + u * look.circularJitterFrequency);
    const float ex = std::min(u, 1.0f - u);
    colFade[size_t(x)] =
        look.edgeFadeX + look.edgeSmoothness > 0 ? Smoothstep(0.0f, look.edgeFadeX + look.edgeSmoothness, ex) : 1.0f;
  }
  const bool useDepth = look.enableDepthMap && depth && depth->width == W && depth->height == H;
  const float baseAlpha = look.transparency * look.tint.a * look.hologramColor.a;

  // 4. Each output pixel: where it samples from, then its light and its fade.
  for (int y = 0; y < H; ++y) {
    const float v = (y + 0.5f) / H;
    for (int x = 0; x < W; ++x) {
      float su = (x + 0.5f) / W + rowShift[size_t(y)], sv = v + colShift[size_t(x)];
      if (look.enableCurvedScreen) {
        const float cx = su - 0.5f, cy = sv - 0.5f;
        // A bend above 1 samples further out, so the picture shrinks inwards. With curvatureAmount
        // 0.2 and no offset a corner has bend 1.1 and samples at 1.05, outside the source, and
        // turns transparent.
        const float bend = 1.0f + look.curvatureAmount * (cx * cx + cy * cy) + look.curvatureOffset;
        su = 0.5f + cx * bend;
        sv = 0.5f + cy * bend;
      }
      if (useDepth) {
        const uint8_t* d = depth->at(x, y);
        const float near = (d[0] + d[1] + d[2]) / 765.0f;
        su += (near + look.depthOffset - 0.5f) * look.depthStrength * look.viewDepthFactor * 0.02f;
      }
      uint8_t* o = out.at(x, y);
      // Floor rather than a plain cast, which would round -0.3 up to 0 and smear the first column
      // or row over the border.
      const int sx = int(std::floor(su * W)), sy = int(std::floor(sv * H));
      if (sx < 0 || sy < 0 || sx >= W || sy >= H) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      const size_t i = size_t(sy) * W + sx;
      const uint8_t* q = lit.at(sx, sy);
      // Light and fades go by the output position, so scan lines and edges stay straight while the
      // picture under them shakes.
      const float light = rowLight[size_t(y)];
      o[0] = Byte(q[0] / 255.0f * light * look.tint.r);
      o[1] = Byte(q[1] / 255.0f * light * look.tint.g);
      o[2] = Byte(q[2] / 255.0f * light * look.tint.b);
      o[3] = Byte(cut[i] * baseAlpha * rowFade[size_t(y)] * colFade[size_t(x)]);
    }
  }
}

}  // namespace quillow
