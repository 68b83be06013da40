#include "authoring/project.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "authoring/build_record.h"
#include "authoring/json_formats.h"
#include "authoring/palette_files.h"
#include "authoring/sound_convert.h"
#include "authoring/sprites.h"
#include "authoring/stage_build.h"
#include "data/pack_writer.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Identifies a file's state by size and modification time, without reading its contents. A file
// whose size cannot be read gives 'missing', which differs from any 'SIZE:TIME' stamp, so a
// deleted input makes its step run again.
std::string Stamp(const fs::path& p) {
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  if (ec) return "missing";
  const auto time = fs::last_write_time(p, ec).time_since_epoch().count();
  return std::to_string(size) + ":" + std::to_string(time);
}

using Note = std::function<void(const std::string&)>;

// One output step: what it reads and what it writes.
struct Step {
  // Shown as progress and used as the key in the build record, so two steps of one name would
  // share an entry.
  std::string name;
  std::vector<fs::path> inputs;  // known before running; the run may add more
  // The paths put in `discovered` are recorded as inputs too, so a later build also checks files
  // that became known during the run.
  std::function<std::vector<fs::path>(std::vector<fs::path>& discovered)> run;  // returns outputs
};

struct Manifest {
  fs::path file, dir;
  Json j;

  [[noreturn]] void Bad(const std::string& at, const std::string& message) const {
    Fail(file, at + ": " + message);
  }
  std::string Text(const Json& parent, const char* key, const std::string& at,
                   bool required) const {
    if (!parent.contains(key)) {
      if (required) Bad(at + key, "missing");
      return "";
    }
    if (!parent[key].is_string()) Bad(at + key, "expected a text");
    return parent[key].get<std::string>();
  }
  // A source path the entry names, inside the project (see Inside).
  fs::path Path(const Json& parent, const char* key, const std::string& at, bool required) const {
    const std::string t = Text(parent, key, at, required);
    return t.empty() ? fs::path() : Inside(dir, t, at + key);
  }
  // `written` (a path from the manifest, entry `at`) joined to `base`, refused unless it stays
  // inside `base`: no absolute path, drive or backslash, no ".." part, and no link on the way
  // that leads out. A project may come from anyone; a build reads its sources and writes its
  // outputs in its own folders only, and the manifest is checked whole before anything is
  // written.
  fs::path Inside(const fs::path& base, const std::string& written, const std::string& at) const {
    const fs::path rel(written);
    bool climbs = rel.has_root_name() || rel.has_root_directory() ||
                  written.find('\\') != std::string::npos || written.find(':') != std::string::npos;
    for (const fs::path& part : rel) climbs = climbs || part == "..";
    std::error_code ec;
    const fs::path joined = base / rel;
    if (!climbs) {
      const fs::path resolved = fs::weakly_canonical(joined, ec);
      climbs = ec || !data::PathInside(resolved, fs::weakly_canonical(base, ec));
    }
    if (climbs) {
      Bad(at, "'" + written + "' leads out of " +
                  (base == dir ? std::string("the project folder") : "'" + base.string() + "'"));
    }
    return joined;
  }
  // A source file the entry names, which must exist: a typo is named as the manifest wrote it.
  fs::path Input(const Json& parent, const char* key, const std::string& at, bool required) const {
    const fs::path p = Path(parent, key, at, required);
    if (!p.empty()) Exists(p, at + key, parent[key].get<std::string>());
    return p;
  }
  void Exists(const fs::path& p, const std::string& at, const std::string& written) const {
    std::error_code ec;
    if (!p.empty() && !fs::exists(p, ec)) Bad(at, "'" + written + "' does not exist");
  }
  std::vector<std::string> Texts(const Json& parent, const char* key, const std::string& at) const {
    std::vector<std::string> out;
    if (!parent.contains(key)) return out;
    if (!parent[key].is_array()) Bad(at + key, "expected a list of texts");
    for (const Json& v : parent[key]) {
      if (!v.is_string()) Bad(at + key, "expected a list of texts");
      out.push_back(v.get<std::string>());
    }
    return out;
  }
};

// A script a stage names must be in a source folder the manifest copies to Data/Scripts (when it
// names one): otherwise the entry is the mistake, not the objects of that type in the maps.
void CheckStageScript(const Manifest& m, const std::string& script, const std::string& at) {
  std::vector<std::string> scriptFolders;  // source folders copied to Data/Scripts
  if (m.j.contains("folders") && m.j["folders"].is_object()) {
    for (auto it = m.j["folders"].begin(); it != m.j["folders"].end(); ++it) {
      // The match is exact: a folder copied to a place below Scripts is not searched.
      if (it.value().is_string() && it.value().get<std::string>() == "Scripts") {
        scriptFolders.push_back(it.key());
      }
    }
  }
  // Without such a folder there is nothing to check the name against.
  if (scriptFolders.empty()) return;
  std::string looked;
  for (const std::string& folder : scriptFolders) {
    std::error_code ec;
    // The first folder that holds the script settles it; a directory of that name does not count.
    if (fs::is_regular_file(m.dir / folder / script, ec)) return;
    looked += (looked.empty() ? "" : ", ") + (fs::path(folder) / script).generic_string();
  }
  m.Bad(at, "script '" + script + "' does not exist (looked for " + looked + ")");
}

// A link below the source folder `dir` (entry `at`) that leads out of the project is refused,
// by name, as the manifest's own paths are: the folder is copied into the game whole.
void RefuseLinksOut(const Manifest& m, const fs::path& dir, const std::string& at) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec)) m.Inside(m.dir, it->path().lexically_relative(m.dir).string(), at);
  }
}

std::vector<fs::path> FilesBelow(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The engine ends a script line at CR only; text editors on most systems end lines with LF
// alone. Scripts are copied with every lone LF written as CR LF.
Bytes WithCrLf(const Bytes& in) {
  Bytes out;
  // Room for one added CR per 16 bytes; the vector grows if the lines are shorter.
  out.reserve(in.size() + in.size() / 16);
  for (size_t i = 0; i < in.size(); ++i) {
    // Looks at the input, not the output, so an LF that already follows a CR is left alone: 'a LF
    // b CR LF' becomes 'a CR LF b CR LF', and a second pass changes nothing. An LF in the first
    // place has no byte before it to look at.
    if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r')) out.push_back('\r');
    out.push_back(in[i]);
  }
  return out;
}

// Reads and checks the manifest's top level: `project` is the manifest or its folder.
Manifest ReadManifest(const fs::path& project) {
  Manifest m;
  m.file = fs::is_directory(project) ? project / "zephrin.json" : project;
  m.dir = m.file.parent_path();
  try {
    m.j = Json::parse(ReadText(m.file));
  } catch (const Json::exception& e) {  // syntax errors and numbers out of range
    FailJson(m.file, e);
  }
  if (!m.j.is_object()) m.Bad("top level", "expected an object");
  static const std::set<std::string> kKeys = {"output",  "palette",    "config",  "folders",
                                              "sprites", "animations", "stages",  "pack",
                                              "name",    "web",        "controls"};
  for (auto it = m.j.begin(); it != m.j.end(); ++it) {
    if (!kKeys.count(it.key()))
      m.Bad(it.key(), "unknown key (see docs/tools.md, Project manifest)");
  }
  if (m.j.contains("controls") && !m.j["controls"].is_string()) {
    m.Bad("controls", "expected a text");
  }
  return m;
}

// Whether files copied to `folder` below Data/ are sound effects.
bool SoundFolder(const std::string& folder) {
  const std::string f = fs::path(folder).lexically_normal().generic_string();
  return f == "SoundFX" || f == "SoundFX/" || f.rfind("SoundFX/", 0) == 0;
}

// A sound effect copied as the engine plays it (sound_convert.h), saying what was converted.
Bytes SoundEffectBytes(const Manifest& m, const fs::path& file, const fs::path& out,
                       const Bytes& bytes, const Note& note, Warnings& warnings) {
  SoundEffectBuild b = BuildSoundEffect(file, bytes);
  const std::string shown = file.lexically_relative(m.dir).generic_string();
  if (b.converted && note) {
    note("  converted " + shown + " (" + b.source +
         ") to 8-bit mono 44100 Hz WAV: " + out.lexically_relative(m.dir).generic_string());
  }
  if (!b.problem.empty()) warnings.Add(shown, b.problem);
  return std::move(b.bytes);
}

// One step per folder copied below Data/; scripts get CR LF line ends, sound effects the one
// format the engine plays.
void AddFolderSteps(const Manifest& m, const fs::path& data, const Note& note, Warnings& warnings,
                    std::vector<Step>& steps) {
  if (m.j.contains("folders")) {
    const Json& folders = m.j["folders"];
    if (!folders.is_object())
      m.Bad("folders", "expected an object of source folder: folder below Data/");
    for (auto it = folders.begin(); it != folders.end(); ++it) {
      if (!it.value().is_string())
        m.Bad("folders." + it.key(), "expected a folder name below Data/");
      const fs::path from = m.Inside(m.dir, it.key(), "folders." + it.key());
      const fs::path to = m.Inside(data, it.value().get<std::string>(), "folders." + it.key());
      const bool scripts = it.value().get<std::string>() == "Scripts";
      const bool sounds = SoundFolder(it.value().get<std::string>());
      if (!fs::is_directory(from))
        m.Bad("folders." + it.key(), "'" + from.string() + "' is not a folder");
      RefuseLinksOut(m, from, "folders." + it.key());
      steps.push_back(
          {"folder " + it.key(), FilesBelow(from), [=, &m, &warnings](std::vector<fs::path>&) {
             std::vector<fs::path> outs;
             for (const fs::path& f : FilesBelow(from)) {
               const fs::path out = to / f.lexically_relative(from);
               Bytes bytes = ReadBytes(f);
               if (scripts) bytes = WithCrLf(bytes);
               if (sounds) bytes = SoundEffectBytes(m, f, out, bytes, note, warnings);
               WriteFileAtomic(out, bytes);
               outs.push_back(out);
             }
             return outs;
           }});
    }
  }
}

// One step per sprite sheet.
void AddSpriteSteps(const Manifest& m, const fs::path& data, const fs::path& paletteFile,
                    Warnings& warnings, std::vector<Step>& steps) {
  if (m.j.contains("sprites")) {
    if (!m.j["sprites"].is_array()) m.Bad("sprites", "expected a list");
    for (size_t i = 0; i < m.j["sprites"].size(); ++i) {
      const Json& s = m.j["sprites"][i];
      const std::string at = "sprites[" + std::to_string(i) + "].";
      const std::string sheet = m.Text(s, "sheet", at, true);
      const fs::path out = m.Inside(data / "Sprites", sheet, at + "sheet");
      std::vector<fs::path> pictures;
      for (const std::string& p : m.Texts(s, "pictures", at)) {
        const std::string entry = at + "pictures[" + std::to_string(pictures.size()) + "]";
        const fs::path picture = m.Inside(m.dir, p, entry);
        m.Exists(picture, entry, p);
        pictures.push_back(picture);
      }
      if (pictures.empty()) m.Bad(at + "pictures", "a sheet needs at least one picture");
      const fs::path places = m.Path(s, "places", at, false);
      const auto [first, last] =
          ParseColourRange(s.contains("colours") ? m.Text(s, "colours", at, true) : "1-127",
                           m.file.string() + ": " + at + "colours");
      std::vector<fs::path> inputs = pictures;
      inputs.push_back(paletteFile);
      const fs::path manifestDir = m.dir;
      steps.push_back({"sprites " + sheet, inputs,
                       [=, &warnings, first = first, last = last](std::vector<fs::path>&) {
                         const SpriteSheetBuild b =
                             BuildSpriteSheet(pictures, ToPalette256(ReadPalette(paletteFile)),
                                              first, last, warnings);
                         WriteFileAtomic(out, b.gif);
                         if (!places.empty()) {
                           // Named as the manifest names them.
                           std::vector<SpritePlace> named = b.places;
                           for (SpritePlace& p : named)
                             p.picture = fs::relative(p.picture, manifestDir);
                           WriteFileAtomic(places, PlacesJson(named));
                         }
                         return std::vector<fs::path>{out};
                       }});
    }
  }
}

// One step per animation file.
void AddAnimationSteps(const Manifest& m, const fs::path& data, std::vector<Step>& steps) {
  if (m.j.contains("animations")) {
    if (!m.j["animations"].is_array()) m.Bad("animations", "expected a list");
    for (size_t i = 0; i < m.j["animations"].size(); ++i) {
      const Json& a = m.j["animations"][i];
      const std::string at = "animations[" + std::to_string(i) + "].";
      const std::string file = m.Text(a, "file", at, true);
      const fs::path out = m.Inside(data / "Animations", file, at + "file");
      const fs::path source = m.Input(a, "source", at, true);
      steps.push_back({"animation " + file, {source}, [=](std::vector<fs::path>&) {
                         WriteFileAtomic(out, AnimationFromJson(ReadText(source), source));
                         return std::vector<fs::path>{out};
                       }});
    }
  }
}

// One step per stage folder.
void AddStageSteps(const Manifest& m, const fs::path& data, const fs::path& paletteFile,
                   const fs::path& configFile, Warnings& warnings, std::vector<Step>& steps) {
  if (m.j.contains("stages")) {
    if (!m.j["stages"].is_array()) m.Bad("stages", "expected a list");
    for (size_t i = 0; i < m.j["stages"].size(); ++i) {
      const Json& s = m.j["stages"][i];
      const std::string at = "stages[" + std::to_string(i) + "].";
      const std::string folder = m.Text(s, "folder", at, true);
      if (folder.empty() || folder.size() > 7)
        m.Bad(at + "folder", "'" + folder + "' must have 1 to 7 characters");
      m.Inside(data / "Stages", folder, at + "folder");
      StageSources src;
      if (!s.contains("acts") || !s["acts"].is_object() || s["acts"].empty())
        m.Bad(at + "acts", "expected an object of act: map");
      for (auto it = s["acts"].begin(); it != s["acts"].end(); ++it) {
        if (it.key().empty() || it.key().size() > 3)
          m.Bad(at + "acts." + it.key(), "an act text has 1 to 3 characters");
        if (!it.value().is_string()) m.Bad(at + "acts." + it.key(), "expected a map file name");
        const std::string& written = it.value().get<std::string>();
        const fs::path map = m.Inside(m.dir, written, at + "acts." + it.key());
        m.Exists(map, at + "acts." + it.key(), written);
        src.acts.emplace_back(it.key(), map);
      }
      if (s.contains("sharedScripts") && !s["sharedScripts"].is_boolean())
        m.Bad(at + "sharedScripts", "expected true or false");
      src.sharedScripts = s.value("sharedScripts", true);
      src.scripts = m.Texts(s, "scripts", at);
      for (size_t k = 0; k < src.scripts.size(); ++k) {
        CheckStageScript(m, src.scripts[k], at + "scripts[" + std::to_string(k) + "]");
      }
      src.sounds = m.Texts(s, "sounds", at);
      for (const std::string& c : m.Texts(s, "collision", at)) {
        const std::string entry = at + "collision[" + std::to_string(src.collision.size()) + "]";
        const fs::path mask = m.Inside(m.dir, c, entry);
        m.Exists(mask, entry, c);
        src.collision.push_back(mask);
      }
      if (s.contains("collision") && s["collision"].is_string())
        src.collision.push_back(m.Input(s, "collision", at, true));
      const fs::path bg = m.Input(s, "backgrounds", at, false);
      if (!bg.empty()) src.backgrounds = bg;
      const fs::path colours = m.Input(s, "colours", at, false);
      std::vector<fs::path> inputs = {configFile, paletteFile};
      const fs::path projectDir = m.dir;
      for (const auto& [act, map] : src.acts) inputs.push_back(map);
      if (!colours.empty()) inputs.push_back(colours);
      steps.push_back(
          {"stage " + folder, inputs, [=, &warnings](std::vector<fs::path>& discovered) mutable {
             src.sharedScriptNames = GameConfigScripts(ReadText(configFile), configFile);
             const std::vector<Rgb> entries =
                 colours.empty() ? ReadPalette(paletteFile) : ReadPalette(colours);
             const size_t from = colours.empty() ? 96 : 0;
             if (!colours.empty() && entries.size() < 32)
               Fail(colours, "holds " + std::to_string(entries.size()) +
                                 " colours; a stage's colours are 32");
             for (size_t k = 0; k < 32; ++k)
               src.colours[k] = from + k < entries.size() ? entries[from + k] : Rgb{};
             const StageBuild b = BuildStage(src, warnings);
             // The maps name their tilesets and pictures themselves: those too must lie in the
             // project, or a map could copy a picture from elsewhere on the machine into the game.
             std::error_code ec;
             const fs::path project = fs::weakly_canonical(projectDir, ec);
             for (const fs::path& input : b.inputs) {
               if (!data::PathInside(fs::weakly_canonical(input, ec), project)) {
                 Fail(input, "lies outside the project folder (named by a map of stage " + folder +
                                 "): refused");
               }
             }
             std::vector<fs::path> outs;
             for (const auto& [name, bytes] : b.files) {
               const fs::path out = data / "Stages" / folder / name;
               WriteFileAtomic(out, bytes);
               outs.push_back(out);
             }
             // The acts meant without a player, for check (build_record.h).
             const fs::path noPlayer = data.parent_path() / kNoPlayerFolder / folder;
             std::error_code gone;
             fs::remove(noPlayer, gone);
             if (!b.actsWithoutPlayer.empty()) {
               std::string list;
               for (const std::string& act : b.actsWithoutPlayer) list += act + "\n";
               WriteFileAtomic(noPlayer, list);
               outs.push_back(noPlayer);
             }
             discovered = b.inputs;
             return outs;
           }});
    }
  }
}

// The manifest read into build steps, in the order they run: palette, game configuration,
// folders, sprites, animations, stages.
std::vector<Step> StepsOf(const Manifest& m, const fs::path& data, const Note& note,
                          Warnings& warnings) {
  std::vector<Step> steps;
  const fs::path paletteFile = m.Input(m.j, "palette", "", true);
  const fs::path configFile = m.Input(m.j, "config", "", true);

  steps.push_back({"palette", {paletteFile}, [=](std::vector<fs::path>&) {
                     const fs::path out = data / "Palettes/MasterPalette.act";
                     WriteFileAtomic(out, ActPaletteBytes(ReadPalette(paletteFile)));
                     return std::vector<fs::path>{out};
                   }});
  steps.push_back({"game configuration", {configFile}, [=](std::vector<fs::path>&) {
                     const fs::path out = data / "Game/GameConfig.bin";
                     WriteFileAtomic(out, GameConfigFromJson(ReadText(configFile), configFile));
                     return std::vector<fs::path>{out};
                   }});

  AddFolderSteps(m, data, note, warnings, steps);
  AddSpriteSteps(m, data, paletteFile, warnings, steps);
  AddAnimationSteps(m, data, steps);
  AddStageSteps(m, data, paletteFile, configFile, warnings, steps);
  return steps;
}

// The record of the last build in `recordPath` (per step, the stamps of its inputs and its
// outputs), emptied when the manifest or the tool changed since.
Json ReadRecord(const fs::path& recordPath, const std::string& manifestStamp) {
  Json record = Json::object();
  {
    std::error_code ec;
    if (fs::exists(recordPath, ec)) {
      // The record just saves work, so one that cannot be read or parsed counts as empty and costs
      // a full build instead of an error.
      try {
        record = Json::parse(ReadText(recordPath));
      } catch (...) {
        record = Json::object();
      }
    }
  }
  // The object test comes first because value() throws on anything else.
  if (!record.is_object() || record.value("manifest", "") != manifestStamp) record = Json::object();
  record["manifest"] = manifestStamp;
  if (!record.contains("steps") || !record["steps"].is_object()) record["steps"] = Json::object();
  return record;
}

// Whether the record `done` shows the step finished with the inputs and outputs as they are now.
bool UpToDate(const Step& step, const Json& done) {
  if (!done.contains(step.name)) return false;
  const Json& r = done[step.name];
  if (!r.contains("inputs") || !r.contains("outputs")) return false;
  std::set<std::string> known;
  // These are the inputs of the last run, including the discovered ones, which step.inputs does
  // not list before a run.
  for (auto it = r["inputs"].begin(); it != r["inputs"].end(); ++it) {
    if (Stamp(it.key()) != it.value().get<std::string>()) return false;
    known.insert(it.key());
  }
  // Catches the opposite case: an input the step has now but did not have then, such as a new file
  // in a copied folder.
  for (const fs::path& p : step.inputs) {
    if (!known.count(RecordKey(p))) return false;
  }
  // Outputs are tested for existence alone: a deleted one is made again, while one edited by hand
  // stays until an input changes.
  for (const Json& out : r["outputs"]) {
    if (!fs::exists(out.get<std::string>())) return false;
  }
  return true;
}

// Runs the steps that are not up to date against the build record in the game folder, and
// writes the record back (also when a step fails, keeping the steps that finished).
void RunSteps(const std::vector<Step>& steps, const Manifest& m, const BuildOptions& options,
              BuildResult& result) {
  const fs::path recordPath = result.gameDir / kBuildRecordName;
  // The manifest's stamp and the format number form one text, so a change in either empties the
  // record and every step runs.
  Json record = ReadRecord(recordPath, Stamp(m.file) + "/format " + std::to_string(kFormatVersion));
  // The ordered JSON object keeps its members in a vector, so inserting another key could move
  // 'steps' and leave this reference dangling.
  Json& done = record["steps"];  // taken after the last insertion into `record`
  auto upToDate = [&](const Step& step) { return !options.all && UpToDate(step, done); };

  int n = 0;
  for (const Step& step : steps) {
    // Skipped steps count too, so '[3/7]' is the step's place in the whole list.
    ++n;
    if (upToDate(step)) {
      ++result.skipped;
      continue;
    }
    if (options.progress)
      options.progress("[" + std::to_string(n) + "/" + std::to_string(steps.size()) + "] " +
                       step.name);
    // Removed before the run so that a failed step leaves no entry. Otherwise the old one would be
    // saved below, and putting the inputs back as they were would make half-written outputs look
    // finished.
    done.erase(step.name);
    std::vector<fs::path> discovered;
    try {
      const std::vector<fs::path> outputs = step.run(discovered);
      Json r;
      r["inputs"] = Json::object();
      // The cast gives both pointers the same const type, which the braced list needs. A path in
      // both lists ends up under one key.
      for (const std::vector<fs::path>* list :
           {&step.inputs, static_cast<const std::vector<fs::path>*>(&discovered)}) {
        for (const fs::path& p : *list) r["inputs"][RecordKey(p)] = Stamp(p);
      }
      r["outputs"] = Json::array();
      for (const fs::path& p : outputs) r["outputs"].push_back(RecordKey(p));
      done[step.name] = r;
    } catch (...) {
      // Saves the steps finished so far, so the next build resumes at the one that failed.
      WriteFileAtomic(recordPath, record.dump(1));
      throw;
    }
    ++result.built;
  }
  WriteFileAtomic(recordPath, record.dump(1));
}

}  // namespace

BuildResult BuildProject(const fs::path& project, const BuildOptions& options, Warnings& warnings) {
  const Manifest m = ReadManifest(project);
  BuildResult result;
  result.gameDir = m.Inside(
      m.dir, m.j.contains("output") ? m.Text(m.j, "output", "", true) : std::string("build"),
      "output");
  if (m.j.contains("pack") && !m.j["pack"].is_boolean()) m.Bad("pack", "expected true or false");
  result.pack = m.j.value("pack", false);
  // "web": "FOLDER", or {"folder": "FOLDER", "touchControls": false} for a page without the
  // on-screen controls.
  if (m.j.contains("web") && m.j["web"].is_object()) {
    const Json& web = m.j["web"];
    for (auto it = web.begin(); it != web.end(); ++it) {
      if (it.key() != "folder" && it.key() != "touchControls")
        m.Bad("web." + it.key(), "unknown key (folder, touchControls)");
    }
    result.web = m.Path(web, "folder", "web.", true);
    if (web.contains("touchControls")) {
      if (!web["touchControls"].is_boolean()) m.Bad("web.touchControls", "expected true or false");
      result.webTouchControls = web["touchControls"].get<bool>();
    }
  } else {
    result.web = m.Path(m.j, "web", "", false);
  }
  if (m.j.contains("web") && result.web.empty()) m.Bad("web", "expected a folder");
  const std::vector<Step> steps = StepsOf(m, result.gameDir / "Data", options.progress, warnings);
  RunSteps(steps, m, options, result);
  return result;
}

std::vector<std::string> ProjectObjectTypes(const fs::path& project) {
  const Manifest m = ReadManifest(project);
  const fs::path configFile = m.Input(m.j, "config", "", true);
  std::vector<std::string> scripts = GameConfigScripts(ReadText(configFile), configFile);
  if (m.j.contains("stages") && m.j["stages"].is_array()) {
    for (size_t i = 0; i < m.j["stages"].size(); ++i) {
      for (const std::string& s :
           m.Texts(m.j["stages"][i], "scripts", "stages[" + std::to_string(i) + "]."))
        scripts.push_back(s);
    }
  }
  std::vector<std::string> out = {"Player"};
  std::set<std::string> seen = {"player"};
  for (const std::string& s : scripts) {
    const std::string name = fs::path(s).stem().string();
    if (!name.empty() && seen.insert(Lower(name)).second) out.push_back(name);
  }
  return out;
}

fs::path PathInProject(const fs::path& project, const std::string& written) {
  const Manifest m = ReadManifest(project);
  return m.Inside(m.dir, written, "the output");
}

// Brings Data.bin in line with `pack` and tells what was done. A failed pack throws and leaves an
// existing Data.bin as it was.
PackWrite WriteGamePack(const fs::path& gameDir, bool pack) {
  const fs::path packPath = gameDir / "Data.bin";
  if (pack) {
    // Written under a temporary name in the same folder and then renamed, so Data.bin is replaced
    // once the new pack is complete. The += adds to the file name, where / would make a subfolder.
    fs::path temp = packPath;
    temp += ".tmp";
    std::string packError;
    if (!data::WritePack(gameDir.string(), temp.string(), packError)) {
      std::error_code ec;
      fs::remove(temp, ec);
      throw AuthoringError(packPath.string() + ": " + packError);
    }
    fs::rename(temp, packPath);
    return PackWrite::kPacked;
  }
  // A pack from an earlier build would hold old data beside the new loose files, so it is removed
  // when no pack is wanted.
  if (fs::exists(packPath)) {
    fs::remove(packPath);
    return PackWrite::kRemovedStale;
  }
  return PackWrite::kNone;
}

}  // namespace zephrin::authoring
