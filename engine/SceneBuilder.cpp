/*
 * Turns scene JSON into game objects. ReadJson parses a file and puts the content of included
 * files in place, Build makes a root for each entry under "objects", and BuildObject fills in one
 * object, its components and then its children, depth first. Instantiate uses the same BuildObject
 * for a single description under an existing parent, and also switches the result on.
 */
#include "engine/SceneBuilder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {

glm::vec3 Vec3(const nlohmann::json& node, const char* key, glm::vec3 fallback) {
  auto it = node.find(key);
  // A missing key or an array of the wrong length gives the fallback, but three elements that are
  // not all numbers make get<float> throw.
  if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// The objects of a list; a list inside the list (an included file of objects) counts as
// its objects in its place.
template <class F>
void ForEachObject(const nlohmann::json& list, F&& f) {
  for (auto& node : list) {
    if (node.is_array())
      ForEachObject(node, f);
    else
      f(node);
  }
}

void BuildObject(GameObject& object, const nlohmann::json& node) {
  object.tag = node.value("tag", std::string{});
  // A child stands on its parent's layer unless it names its own.
  if (object.parent()) object.layer = object.parent()->layer;
  // The layer set so far is the default: under a parent on layer 5, a child that names none gets
  // 5, while one that asks for 40 is clamped to 31.
  object.layer = std::clamp(node.value("layer", object.layer), 0, 31);
  object.transform.localPosition = Vec3(node, "position", glm::vec3(0.0f));
  object.transform.SetLocalEulerAngles(Vec3(node, "rotation", glm::vec3(0.0f)));
  object.transform.localScale = Vec3(node, "scale", glm::vec3(1.0f));
  if (auto comps = node.find("components"); comps != node.end()) {
    for (auto& spec : *comps) {
      std::string type = spec.value("type", std::string{});
      auto component = ComponentRegistry::Create(type);
      if (!component) {
        Log::Error("The scene names an unknown component \"" + type + "\" on " + object.name);
        // Only this component is skipped; the object keeps its other components and its children.
        continue;
      }
      Component* c = object.AddComponent(std::move(component), type);
      if (auto enabled = spec.find("enabled"); enabled != spec.end() && !enabled->get<bool>()) c->SetEnabled(false);
      // Configure is called even for a spec without "fields", and then receives this empty object.
      static const nlohmann::json kNoFields = nlohmann::json::object();
      auto fields = spec.find("fields");
      SafeCall(c, "Configure", [&] { c->Configure(fields != spec.end() ? *fields : kNoFields); });
    }
  }
  if (auto children = node.find("children"); children != node.end()) {
    ForEachObject(*children, [&](const nlohmann::json& childNode) {
      // The child is attached before it is built, because BuildObject reads the layer from its
      // parent, which has its final layer by now.
      GameObject* child = object.CreateChild(childNode.value("name", std::string("GameObject")));
      BuildObject(*child, childNode);
    });
  }
  // Inactive objects are set so only once the whole subtree exists.
  if (!node.value("active", true)) object.SetActive(false);
}

}  // namespace

nlohmann::json SceneBuilder::ReadJson(const std::string& relativePath) const {
  std::string path = assetsDir_ + "/" + relativePath;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("Cannot read " + path);
  nlohmann::json doc;
  try {
    // The null means no parser callback, and true makes syntax errors throw, so the catch can add
    // the path to the message.
    doc = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("Broken JSON in " + path + ": " + e.what());
  }
  Resolve(doc, 0);
  return doc;
}

void SceneBuilder::Resolve(nlohmann::json& node, int depth) const {
  if (depth > 16) throw std::runtime_error("Includes nest too deep");
  if (node.is_object()) {
    // Only an object whose sole key is "$include" is replaced; with another key beside it, it
    // stays ordinary data.
    if (node.size() == 1 && node.contains("$include")) {
      std::string path = node["$include"].get<std::string>();
      if (path.find("..") != std::string::npos) throw std::runtime_error("An include leaves the data folder: " + path);
      // ReadJson has already resolved the includes inside that file, so the result goes in as it
      // is, without another descent.
      nlohmann::json included = ReadJson(path);
      node = std::move(included);
      return;
    }
    for (auto& [key, value] : node.items()) Resolve(value, depth + 1);
  } else if (node.is_array()) {
    for (auto& value : node) Resolve(value, depth + 1);
  }
}

void SceneBuilder::Build(Scene& scene, const nlohmann::json& document) const {
  auto objects = document.find("objects");
  if (objects == document.end()) return;
  ForEachObject(*objects, [&](const nlohmann::json& node) {
    GameObject* root = scene.CreateObject(node.value("name", std::string("GameObject")));
    BuildObject(*root, node);
  });
}

GameObject* SceneBuilder::Instantiate(GameObject& parent, const nlohmann::json& object, const std::string& name) {
  if (!object.is_object()) throw std::runtime_error("An object description is not a JSON object");
  GameObject* copy = parent.CreateChild(name);
  // Built switched off so that no component wakes before it is configured and its
  // children exist; then woken as a whole.
  copy->SetActive(false);
  BuildObject(*copy, object);
  // BuildObject may already have applied "active": false; reading the value again here keeps such
  // a copy off instead of waking it.
  copy->SetActive(object.value("active", true));
  return copy;
}

}  // namespace engine
