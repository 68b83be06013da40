/*
 * Turns one list of object type names into two texts for Tiled, a JSON project and an XML list of
 * types, and writes them side by side. WriteTiledProject gets the list, settles and checks the
 * project file's path, and only then builds and writes the texts. Both builders take a type's
 * colour from its place in the list and share one rule for which types get a PropertyValue, so the
 * two files agree as long as they are given the same list in the same order.
 */
#include "authoring/tiled_project.h"

#include <nlohmann/json.hpp>

#include "authoring/files.h"
#include "authoring/project.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr char kObjectTypesFile[] = "objecttypes.xml";

// A colour per type, the same on every run, far enough apart to tell types by it in the map.
std::string Colour(size_t n) {
  // Alpha comes first, then red, green and blue. TiledObjectTypesXml cuts three characters off the
  // front, so "#ffff4040" becomes "ff4040"; a colour added here must keep that form.
  static const char* kColours[] = {"#ffff4040", "#ff40a0ff", "#ff40d040", "#ffffb020",
                                   "#ffc050ff", "#ff30d0d0", "#ffff70c0", "#ffa0a040"};
  // The ninth type (n = 8) gets the first colour again.
  return kColours[n % (sizeof kColours / sizeof kColours[0])];
}

bool HasPropertyValue(const std::string& type) {
  return Lower(type) != "player";
}

std::string XmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string TiledProjectJson(const std::vector<std::string>& objectTypes,
                             const std::string& objectTypesFile) {
  Json types = Json::array();
  // Ids run on into the map class: three object types take 1 to 3 and ZephrinAct takes 4.
  int id = 1;
  for (size_t i = 0; i < objectTypes.size(); ++i) {
    Json members = Json::array();
    if (HasPropertyValue(objectTypes[i]))
      members.push_back({{"name", "PropertyValue"}, {"type", "int"}, {"value", 0}});
    types.push_back({{"color", Colour(i)},
                     {"drawFill", true},
                     {"id", id++},
                     {"members", members},
                     {"name", objectTypes[i]},
                     {"type", "class"},
                     {"useAs", {"object"}}});
  }
  // The map properties the build reads, with the build's defaults (a member left at its default
  // is not written into the map, and the build then takes that same default).
  types.push_back({{"color", "#ffa0a0a4"},
                   {"drawFill", true},
                   {"id", id++},
                   {"members",
                    {{{"name", "activeLayers"}, {"type", "string"}, {"value", ""}},
                     {{"name", "frontSlot"}, {"type", "int"}, {"value", 3}},
                     {{"name", "noPlayer"}, {"type", "bool"}, {"value", false}},
                     {{"name", "title"}, {"type", "string"}, {"value", ""}}}},
                   {"name", "ZephrinAct"},
                   {"type", "class"},
                   {"useAs", {"map"}}});
  Json j = {{"automappingRulesFile", ""},         {"commands", Json::array()},
            {"extensionsPath", "extensions"},     {"folders", {"."}},
            {"objectTypesFile", objectTypesFile}, {"propertyTypes", types}};
  return j.dump(4) + "\n";
}

std::string TiledObjectTypesXml(const std::vector<std::string>& objectTypes) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
  for (size_t i = 0; i < objectTypes.size(); ++i) {
    // Tiled's object types file writes colours without the alpha.
    out += " <objecttype name=\"" + XmlEscaped(objectTypes[i]) + "\" color=\"#" +
           Colour(i).substr(3) + "\"";
    if (HasPropertyValue(objectTypes[i])) {
      out += ">\n  <property name=\"PropertyValue\" type=\"int\" default=\"0\"/>\n </objecttype>\n";
    } else {
      out += "/>\n";
    }
  }
  return out + "</objecttypes>\n";
}

TiledProjectFiles WriteTiledProject(const fs::path& project, const std::string& out) {
  const std::vector<std::string> types = ProjectObjectTypes(project);
  const fs::path dir = fs::is_directory(project) ? project : project.parent_path();
  std::string name = out;
  if (name.empty()) {
    // A folder given as "." or with a trailing slash normalises to a path ending in a slash, whose
    // filename is empty; the folder's name is then taken from the parent path.
    name = fs::absolute(dir).lexically_normal().filename().string();
    if (name.empty()) name = fs::absolute(dir).lexically_normal().parent_path().filename().string();
    name += ".tiled-project";
  }
  TiledProjectFiles files;
  files.project = PathInProject(project, name);
  // Checked before the first write, so a wrong name leaves no file behind.
  if (files.project.extension() != ".tiled-project")
    Fail(files.project, "a Tiled project file's name ends in .tiled-project");
  // Taken from the project file's own folder, not from `dir`: the JSON names this file without a
  // folder, and `out` may lie in a subfolder.
  files.objectTypes = files.project.parent_path() / kObjectTypesFile;
  // The project goes last, so if this write throws, no new project names a types file that was not
  // written.
  WriteFileAtomic(files.objectTypes, TiledObjectTypesXml(types));
  WriteFileAtomic(files.project, TiledProjectJson(types, kObjectTypesFile));
  return files;
}

}  // namespace zephrin::authoring
