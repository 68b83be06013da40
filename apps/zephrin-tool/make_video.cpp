// make-video: builds an engine video file from GIF frames of one size (the format and its writer:
// authoring/video_writer.h).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "authoring/video_writer.h"
#include "tool.h"

namespace zephrin::tool {

// Turns a list of GIF files into one video file, holding all decoded frames in memory until the
// end. Every frame is read and compared with the first before OUT is opened, so a bad frame leaves
// an existing OUT as it was. Bad arguments and unusable frames end with status 2, a failed write
// with 1.
int MakeVideoCommand(const Args& rawArgs) {
  using authoring::Bytes;
  app::CommandParser p("zephrin-tool make-video", "OUT FRAME.gif...",
                       "Builds a video file of the engine from GIF frames of one size, in the "
                       "order given.");
  p.Footer("example: zephrin-tool make-video Data/Sprites/Intro.zv frame001.gif frame002.gif");
  Args args;
  if (const int status = ReadArgs(p, "make-video", rawArgs, args); status != kGoOn) return status;
  if (args.size() < 2) return UsageError("make-video: give OUT and at least one FRAME.gif");
  // args counts OUT as well, so 65536 arguments are the most that pass. The check above keeps the
  // unsigned subtraction from wrapping on an empty list.
  if (args.size() - 1 > 65535) return UsageError("make-video: at most 65535 frames");
  std::vector<authoring::VideoFrame> frames;
  for (size_t i = 1; i < args.size(); ++i) {
    std::ifstream in(args[i], std::ios::binary);
    if (!in) return UsageError("make-video: cannot read '" + args[i] + "'");
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    authoring::VideoFrame frame;
    std::string why;
    if (!authoring::ReadGifFrame(file, frame, why)) {
      return UsageError("make-video: " + args[i] + ": " + why);
    }
    // The first frame sets the size for the rest; the empty() test guards frames[0] while there is
    // none yet.
    if (!frames.empty() && (frame.width != frames[0].width || frame.height != frames[0].height)) {
      return UsageError("make-video: " + args[i] + ": " + std::to_string(frame.width) + "x" +
                        std::to_string(frame.height) + " differs from the first frame's " +
                        std::to_string(frames[0].width) + "x" + std::to_string(frames[0].height));
    }
    frames.push_back(std::move(frame));
  }
  const Bytes out = authoring::VideoBytes(frames);
  std::ofstream file(args[0], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // Covers a failed open too: the stream is then already in a failed state and write does nothing.
  if (!file) {
    std::fprintf(stderr, "zephrin-tool: make-video: cannot write '%s'\n", args[0].c_str());
    return 1;
  }
  return 0;
}

}  // namespace zephrin::tool
