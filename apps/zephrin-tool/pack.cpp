// pack and unpack subcommands.
#include <cstdio>
#include <filesystem>

#include "data/pack_writer.h"
#include "tool.h"

namespace zephrin::tool {

// Two thin commands around the pack library, one the reverse of the other. Each reads its
// arguments, checks that its source exists in the right form, and leaves the work to WritePack or
// UnpackPack. A wrong call or source gives status 2; a failure in the work itself prints the
// library's message and gives 1.
int PackCommand(const Args& rawArgs) {
  app::CommandParser p("zephrin-tool pack", "DIR OUT",
                       "Packs the files below DIR/Data into OUT, a Data.bin the engine reads "
                       "instead of them.");
  p.Footer("example: zephrin-tool pack mygame/build mygame/build/Data.bin");
  Args args;
  if (const int status = ReadArgs(p, "pack", rawArgs, args); status != kGoOn) return status;
  if (args.size() != 2) return UsageError("usage: pack DIR OUT");
  std::error_code ec;
  // With ec a path that is missing or can't be examined gives false instead of an exception, and
  // so ends in the same message.
  if (!std::filesystem::is_directory(args[0], ec)) {
    return UsageError("'" + args[0] + "' is not a folder");
  }
  std::string error;
  if (!data::WritePack(args[0], args[1], error)) {
    std::fprintf(stderr, "zephrin-tool: pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int UnpackCommand(const Args& rawArgs) {
  app::CommandParser p("zephrin-tool unpack", "PACK DIR",
                       "Writes the files of PACK (a Data.bin) below DIR/Data.");
  p.Footer("example: zephrin-tool unpack Data.bin unpacked   (writes unpacked/Data/...)");
  Args args;
  if (const int status = ReadArgs(p, "unpack", rawArgs, args); status != kGoOn) return status;
  if (args.size() != 2) return UsageError("usage: unpack PACK DIR");
  std::error_code ec;
  // A folder given as PACK stops here, before anything is written to DIR.
  if (!std::filesystem::is_regular_file(args[0], ec)) {
    return UsageError("'" + args[0] + "' is not a file");
  }
  std::string error;
  if (!data::UnpackPack(args[0], args[1], error)) {
    std::fprintf(stderr, "zephrin-tool: unpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace zephrin::tool
