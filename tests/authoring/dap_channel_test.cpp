// Content-Length framing of the debugger's connection, over a real pipe: messages split or
// joined across writes, headers in any case, bodies that are not JSON, and peers that are not
// speaking the protocol.
#include "authoring/dap_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zephrin::authoring {
namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    CloseWrite();
    close(fds_[0]);
  }
  int read() const { return fds_[0]; }
  int write() const { return fds_[1]; }
  void Write(const std::string& bytes) const {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWrite() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

std::string Framed(const std::string& body, const std::string& name = "Content-Length") {
  return name + ": " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(DapChannel, ReadsWholeMessagesHoweverTheBytesArrive) {
  struct Case {
    const char* what;
    std::vector<std::string> writes;  // each written, then the channel asked for what it has
    std::vector<int> seqAfterWrite;   // the seq of the message read after each write; 0: none
  };
  const std::string a = R"({"seq":1,"type":"request"})", b = R"({"seq":2,"type":"request"})";
  const std::string fa = Framed(a), fb = Framed(b);
  const std::vector<Case> cases = {
      {"one write each", {fa, fb}, {1, 2}},
      {"two in one write", {fa + fb}, {1}},  // the second is read by the next call below
      {"split in the header", {fa.substr(0, 7), fa.substr(7)}, {0, 1}},
      {"split in the body", {fa.substr(0, fa.size() - 3), fa.substr(fa.size() - 3)}, {0, 1}},
      {"header in lower case, another field first",
       {"Content-Type: application/json\r\n" + Framed(a, "content-length")},
       {1}},
      {"a body that is not JSON is skipped", {Framed("{not json") + fb}, {2}},
      {"a body that is not an object is skipped", {Framed("[1,2]") + fb}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pipe p;
    DapChannel channel(p.read(), p.write());
    for (size_t i = 0; i < c.writes.size(); ++i) {
      p.Write(c.writes[i]);
      nlohmann::json m;
      const DapRead r = channel.Next(m, 0);
      if (c.seqAfterWrite[i] == 0) {
        EXPECT_EQ(r, DapRead::kNone);
      } else {
        ASSERT_EQ(r, DapRead::kMessage);
        EXPECT_EQ(m["seq"], c.seqAfterWrite[i]);
      }
    }
    if (std::string(c.what) == "two in one write") {
      nlohmann::json m;
      ASSERT_EQ(channel.Next(m, 0), DapRead::kMessage);
      EXPECT_EQ(m["seq"], 2);
    }
    nlohmann::json m;
    EXPECT_EQ(channel.Next(m, 0), DapRead::kNone);
    EXPECT_FALSE(channel.closed());
  }
}

TEST(DapChannel, EndsTheSessionOnWhatIsNotTheProtocol) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no length", "Content-Type: x\r\n\r\n{}"},
      {"a length that is not a number", "Content-Length: lots\r\n\r\n{}"},
      {"a length over the limit",
       "Content-Length: " + std::to_string(kMaxDapMessage + 1) + "\r\n\r\n{}"},
      {"a header that never ends", std::string(5000, 'x')},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Pipe p;
    DapChannel channel(p.read(), p.write());
    p.Write(bytes);
    nlohmann::json m;
    EXPECT_EQ(channel.Next(m, 0), DapRead::kClosed);
    EXPECT_TRUE(channel.closed());
  }
  // The peer closing ends it too, after what it sent whole.
  Pipe p;
  DapChannel channel(p.read(), p.write());
  p.Write(Framed(R"({"seq":7})"));
  p.CloseWrite();
  nlohmann::json m;
  EXPECT_EQ(channel.Next(m, -1), DapRead::kMessage);
  EXPECT_EQ(channel.Next(m, -1), DapRead::kClosed);
}

TEST(DapChannel, SendsFramedMessagesThatItReadsBack) {
  Pipe p;
  DapChannel out(p.read(), p.write()), in(p.read(), p.write());
  ASSERT_TRUE(out.Send({{"seq", 3}, {"text", "caf\xc3\xa9"}}));
  char bytes[256];
  const ssize_t n = read(p.read(), bytes, sizeof(bytes));
  const std::string text(bytes, static_cast<size_t>(n));
  // The length counts bytes, not characters.
  EXPECT_EQ(text, "Content-Length: 24\r\n\r\n{\"seq\":3,\"text\":\"caf\xc3\xa9\"}");
  p.Write(text);
  nlohmann::json m;
  ASSERT_EQ(in.Next(m, 0), DapRead::kMessage);
  EXPECT_EQ(m["text"], "caf\xc3\xa9");
}

}  // namespace
}  // namespace zephrin::authoring
