/*
 * Compares the shown frame with a golden digest, and keeps a picture of each golden in the tree.
 * Frame_Matches hashes the shown page and DAC. With ASTRARCH_ACCEPT_GOLDENS set, it writes the
 * frame's XPM into Golden_Dir; otherwise it checks that both the digest and the tree's XPM agree
 * with the test's number. On a mismatch it writes the frame found as a PNG under the output
 * folder, and writes the tree's picture beside it when that picture is of the golden. Each file is
 * written under a temporary name and then renamed by Write_Whole.
 */
#include "tests/support/frame_golden.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "game/newgame/script/script_player.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/output_dir.h"
#include "tests/support/page_xpm.h"

namespace test {
namespace {

std::string Hex(std::uint64_t digest) {
  char text[24];
  // Sixteen hex digits and the ull suffix make a literal that can be pasted into the test; 255,
  // for example, prints as 0x00000000000000ffull.
  std::snprintf(text, sizeof text, "0x%016" PRIx64 "ull", digest);
  return text;
}

bool Accepting() {
  const char* accept = std::getenv("ASTRARCH_ACCEPT_GOLDENS");
  // Any value but empty and "0" turns accepting on: "1" or "yes" accept, "0" does not.
  return accept != nullptr && accept[0] != '\0' && std::string(accept) != "0";
}

bool Read_Text(const std::filesystem::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Reads the whole file as bytes; the result is false when it cannot be opened or a read fails.
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes a file under its final name in one step, so that tests running
// side by side never read a half-written one.
template <typename Write>
bool Write_Whole(const std::filesystem::path& path, Write write) {
  // The temporary name carries the process id, as in NAME.xpm.part4242, so two processes writing
  // the same golden never share one. Because it lies in the same folder, it can be renamed over
  // the final name.
  const std::filesystem::path part =
      path.string() + ".part" + std::to_string(static_cast<long>(getpid()));
  std::error_code error;
  if (!write(part.string())) {
    std::filesystem::remove(part, error);
    return false;
  }
  std::filesystem::rename(part, path, error);
  if (error) std::filesystem::remove(part, error);
  return !error;
}

bool Write_Text_Whole(const std::filesystem::path& path, const std::string& text) {
  return Write_Whole(path, [&text](const std::string& part) {
    std::ofstream out(part, std::ios::binary);
    out << text;
    out.flush();
    return static_cast<bool>(out);
  });
}

// Accepts the shown frame as the golden: its picture into the tree.
::testing::AssertionResult Accept(const std::string& name, const std::filesystem::path& picture,
                                  std::uint64_t digest, std::uint64_t golden) {
  const std::string text =
      Page_Xpm(Output_File_Name(name), digest, plat::video::shown_page(), plat::dac::table());
  std::string present;
  // The tree's picture is rewritten only when it is missing or different, so accepting an
  // unchanged frame leaves the file untouched.
  if (!Read_Text(picture, &present) || present != text) {
    std::error_code error;
    std::filesystem::create_directories(picture.parent_path(), error);
    if (!Write_Text_Whole(picture, text)) {
      return ::testing::AssertionFailure()
             << "frame " << name << ": its picture could not be written to " << picture.string();
    }
    std::printf("golden %s %s written to %s\n", name.c_str(), Hex(digest).c_str(),
                picture.string().c_str());
  }
  // Accepting still fails while the test holds another digest, so that the run names the number to
  // write into the test.
  if (digest == golden) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "frame " << name << " accepted as " << Hex(digest) << " (its picture "
         << picture.string() << "): write that digest in the test in place of " << Hex(golden);
}

}  // namespace

std::uint64_t Shown_Frame_Digest() {
  return Page_Digest(plat::video::shown_page(), plat::dac::table());
}

bool Write_Shown_Png(const std::string& path) {
  return Write_Page_Png(path, plat::video::shown_page(), plat::dac::table());
}

std::filesystem::path Golden_Dir() {
  const char* chosen = std::getenv("ASTRARCH_GOLDEN_DIR");
  // An empty ASTRARCH_GOLDEN_DIR counts as unset.
  return chosen != nullptr && chosen[0] != '\0' ? chosen : ASTRARCH_GOLDENS;
}

::testing::AssertionResult Frame_Matches(const std::string& name, std::uint64_t golden) {
  const std::uint64_t digest = Shown_Frame_Digest();
  const std::string file = Output_File_Name(name);
  const std::filesystem::path picture = Golden_Dir() / (file + ".xpm");
  if (Accepting()) return Accept(name, picture, digest, golden);

  std::string text;
  const bool kept = Read_Text(picture, &text);
  std::uint64_t kept_digest = 0;
  // The tree's picture counts only if it reads, its digest parses, and that digest is the test's
  // golden.
  const bool of_golden = kept && Page_Xpm_Digest(text, &kept_digest) && kept_digest == golden;
  const char* how_to_accept =
      "\n  ASTRARCH_ACCEPT_GOLDENS=1 writes the frame shown into the tree and prints its digest";
  if (digest == golden) {
    // A matching digest still fails when the tree lacks a picture of it, so every golden a test
    // passes has its picture in the tree.
    if (of_golden) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "frame " << name << " has the test's digest " << Hex(golden) << ", but ";
    if (!kept) {
      failure << "the tree holds no picture of it at " << picture.string();
    } else {
      failure << "the tree's picture " << picture.string() << " is not of that digest";
    }
    return failure << how_to_accept;
  }

  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "frame " << name << " has digest " << Hex(digest) << ", not " << Hex(golden);
  const std::filesystem::path dir = Output_Dir("frames");
  // An empty path from Output_Dir leaves nowhere for the PNGs; the failure still names both
  // digests.
  if (dir.empty()) return failure << "; no folder for its pictures" << how_to_accept;
  const std::filesystem::path actual = dir / (file + ".actual.png");
  if (Write_Whole(actual, Write_Shown_Png)) {
    failure << "\n  the frame found:    " << actual.string();
  } else {
    failure << "\n  the frame found could not be written to " << actual.string();
  }
  const std::filesystem::path expected = dir / (file + ".expected.png");
  std::error_code error;
  // An expected PNG left by an earlier run is removed first, so the folder never pairs the frame
  // found with an old expected picture.
  std::filesystem::remove(expected, error);
  Page_Picture expected_picture;
  std::string why;
  if (!kept) {
    failure << "\n  no picture of the frame expected: the tree holds none at " << picture.string();
  } else if (!of_golden) {
    failure << "\n  no picture of the frame expected: the tree's picture " << picture.string()
            << " is not of digest " << Hex(golden);
  } else if (!Read_Page_Xpm(text, &expected_picture, &why)) {
    failure << "\n  no picture of the frame expected: " << picture.string() << ": " << why;
  } else if (!Write_Whole(expected, [&expected_picture](const std::string& part) {
               return Write_Page_Png(part, expected_picture.page.data(), expected_picture.dac);
             })) {
    failure << "\n  the frame expected could not be written to " << expected.string();
  } else {
    failure << "\n  the frame expected: " << expected.string() << " (from " << picture.string()
            << ")";
  }
  return failure << how_to_accept;
}

}  // namespace test
