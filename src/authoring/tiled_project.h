// A Tiled project for a game project: the object types its maps may place, so that Tiled offers
// them in a list with the fields the build reads. Written for Tiled 1.8 (an object types file the
// project names) and for Tiled 1.9 and later (classes used by objects, in the project itself).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zephrin::authoring {

struct TiledProjectFiles {
  std::filesystem::path project;      // NAME.tiled-project
  std::filesystem::path objectTypes;  // objecttypes.xml beside it
};

// The project file's JSON: "folders" ["."], "objectTypesFile" `objectTypesFile`, and in
// "propertyTypes" one class per object type (useAs object; members PropertyValue, int 0, for all
// but Player) and a class for maps (useAs map) with the map properties the build reads.
std::string TiledProjectJson(const std::vector<std::string>& objectTypes,
                             const std::string& objectTypesFile);

// The object types file in Tiled's XML form: one <objecttype> per type, with its properties.
std::string TiledObjectTypesXml(const std::vector<std::string>& objectTypes);

// Writes both files for the project `project` (its folder or its manifest): `out` (relative to
// the project's folder; default: the folder's name + ".tiled-project") and "objecttypes.xml"
// beside it. Both stay inside the project folder; throws AuthoringError otherwise, or when the
// manifest or configuration cannot be read.
TiledProjectFiles WriteTiledProject(const std::filesystem::path& project, const std::string& out);

}  // namespace zephrin::authoring
