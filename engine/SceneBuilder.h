#pragma once
// Builds a scene's objects from its file under data/scenes/. The file is JSON:
//   {"objects": [{"name": "Bed", "tag": "Click", "active": true,
//                 "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//                 "components": [{"type": "bed", "fields": {...}}],
//                 "children": [...]}]}
// Anywhere in the file, {"$include": "content/catalogue.json"} stands for that file's JSON
// (paths relative to the data folder), so content tables live in their own files. A file
// of objects included in a list of objects or children stands for its objects there.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;

class SceneBuilder {
 public:
  explicit SceneBuilder(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

  // Reads a JSON file of the data folder with its includes resolved. Throws on failure.
  nlohmann::json ReadJson(const std::string& relativePath) const;
  // Creates the objects of the document in the scene (components configured, not awake).
  void Build(Scene& scene, const nlohmann::json& document) const;
  // Places a copy of one object description (the format of a scene file's object) under
  // `parent`, named `name`, with the description's own local position, rotation and scale.
  // Its components are configured before they wake. Throws when the description is no object.
  static GameObject* Instantiate(GameObject& parent, const nlohmann::json& object, const std::string& name);

 private:
  void Resolve(nlohmann::json& node, int depth) const;
  std::string assetsDir_;
};

}  // namespace engine
