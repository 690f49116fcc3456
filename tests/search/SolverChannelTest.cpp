// The solver's channel and process: messages cut anywhere by the socket, reads of the
// solution that never block beyond their time-out, and the descriptors, folder and end of
// a started program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/TSolverChannel.h"
#include "platform/TSolverProcess.h"

namespace kel {
namespace {

std::vector<uint8_t> Message(uint32_t number, uint32_t wParam, int32_t lParam) {
  std::vector<uint8_t> bytes;
  for (uint32_t word : {number, wParam, uint32_t(lParam)})
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(word >> (8 * i)));
  return bytes;
}

void Send(int fd, const std::vector<uint8_t>& bytes, std::size_t from, std::size_t to) {
  ASSERT_EQ(::write(fd, bytes.data() + from, to - from), ssize_t(to - from));
}

std::unique_ptr<TSolverChannel> OpenChannel() {
  std::string error;
  auto channel = TSolverChannel::Open(error);
  EXPECT_TRUE(channel) << error;
  return channel;
}

// Everything the fd holds until its writers are gone, waiting at most a few seconds.
std::string Drain(int fd) {
  std::string text;
  char buffer[256];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return text + "<timed out>";
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return text;
    text.append(buffer, std::size_t(n));
  }
}

bool ReapedSoon(pid_t pid) {
  for (int i = 0; i < 1000; ++i) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(SolverChannel, DescriptorsStayOutOfOtherProgramsReach) {
  auto channel = OpenChannel();
  for (int fd : {channel->PipeReadEnd(), channel->PipeWriteEnd(), channel->SolverMessageEnd(),
                 channel->MessageEnd()})
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
}

TEST(SolverChannel, MessagesCutAnywhereArriveWholeAndInOrder) {
  auto channel = OpenChannel();
  std::vector<uint8_t> bytes = Message(0x0411, 0, 31);
  const std::vector<uint8_t> second = Message(0x0410, 9, -2);
  bytes.insert(bytes.end(), second.begin(), second.end());
  bool ended = true;
  Send(channel->SolverMessageEnd(), bytes, 0, 5);
  EXPECT_TRUE(channel->ReadMessages(10, ended).empty());
  EXPECT_FALSE(ended);
  Send(channel->SolverMessageEnd(), bytes, 5, 14);
  auto messages = channel->ReadMessages(10, ended);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Number, 0x0411u);
  EXPECT_EQ(messages[0].LParam, 31);
  Send(channel->SolverMessageEnd(), bytes, 14, 24);
  messages = channel->ReadMessages(10, ended);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Number, 0x0410u);
  EXPECT_EQ(messages[0].WParam, 9u);
  EXPECT_EQ(messages[0].LParam, -2);
  EXPECT_FALSE(ended);
}

TEST(SolverChannel, ReadsNoMoreThanAskedAndTellsTheEnd) {
  auto channel = OpenChannel();
  for (int32_t i = 0; i < 3; ++i) {
    const auto m = Message(0x0411, 0, i);
    Send(channel->SolverMessageEnd(), m, 0, m.size());
  }
  EXPECT_TRUE(channel->MessagesPending());
  bool ended = false;
  EXPECT_EQ(channel->ReadMessages(2, ended).size(), 2u);
  channel->CloseSolverEnds();
  auto last = channel->ReadMessages(2, ended);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].LParam, 2);
  if (!ended) {
    EXPECT_TRUE(channel->ReadMessages(2, ended).empty());
  }
  EXPECT_TRUE(ended);
}

TEST(SolverChannel, ReadingTheSolutionNeverWaitsBeyondItsTimeOut) {
  auto channel = OpenChannel();
  const std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Send(channel->PipeWriteEnd(), bytes, 0, 6);
  uint8_t buffer[10];
  std::size_t got = 0;
  // Not all there, and the writer still holds its end.
  EXPECT_EQ(channel->ReadExactly(buffer, 10, 50, got), TSolverChannel::TReadResult::TimedOut);
  EXPECT_EQ(got, 6u);
  // The rest arrives while the game waits.
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::write(channel->PipeWriteEnd(), bytes.data() + 6, 4);
  });
  EXPECT_EQ(channel->ReadExactly(buffer, 4, 5000, got), TSolverChannel::TReadResult::Complete);
  late.join();
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4),
            std::vector<uint8_t>(bytes.begin() + 6, bytes.end()));
  // A writer that has gone away ends the read at once.
  Send(channel->PipeWriteEnd(), bytes, 0, 3);
  channel->CloseSolverEnds();
  EXPECT_EQ(channel->ReadExactly(buffer, 10, 60000, got), TSolverChannel::TReadResult::Ended);
  EXPECT_EQ(got, 3u);
}

TEST(SolverProcess, GetsOnlyTheDescriptorsItInheritsInItsFolder) {
  auto inherited = OpenChannel();
  auto other = OpenChannel();
  const int mine = inherited->PipeWriteEnd(), notMine = other->PipeWriteEnd();
  TSolverProcess::TStart start;
  start.Program = "/bin/sh";
  // Through /dev/fd: the shell's ">&N" takes single-digit descriptors only, and a test
  // program that has run others may well hold more than ten.
  start.Arguments = {"-c", "pwd >/dev/fd/" + std::to_string(mine) +
                               "; echo bad 2>/dev/null >/dev/fd/" + std::to_string(notMine) +
                               "; exit 0"};
  start.Inherited = {mine};
  start.Folder = "/";
  std::string error;
  auto process = TSolverProcess::Start(start, error);
  ASSERT_TRUE(process) << error;
  const pid_t pid = process->Id();
  inherited->CloseSolverEnds();
  other->CloseSolverEnds();
  EXPECT_EQ(Drain(inherited->PipeReadEnd()), "/\n");
  EXPECT_EQ(Drain(other->PipeReadEnd()), "");
  process.reset();
  EXPECT_TRUE(ReapedSoon(pid));
}

TEST(SolverProcess, TerminateEndsItAtOnceAndItIsReaped) {
  TSolverProcess::TStart start;
  start.Program = "/bin/sleep";
  start.Arguments = {"600"};
  std::string error;
  auto process = TSolverProcess::Start(start, error);
  ASSERT_TRUE(process) << error;
  const pid_t pid = process->Id();
  process->Terminate();
  process.reset();
  EXPECT_TRUE(ReapedSoon(pid));
}

TEST(SolverProcess, ProgramThatIsNotThereGivesTheSystemsText) {
  TSolverProcess::TStart start;
  start.Program = "/nonexistent/KelorinDiskoulm";
  std::string error;
  EXPECT_FALSE(TSolverProcess::Start(start, error));
  EXPECT_EQ(error, std::strerror(ENOENT));
}

}  // namespace
}  // namespace kel
