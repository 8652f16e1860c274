/*
 * Tests check_executable_format, which accepts bytes only when they begin with a 64-bit
 * little-endian ELF header for this machine whose type is executable or shared object. Cases start
 * from the running program's own header and change one field with with_byte or with_half_word, so
 * each failure comes from that field alone. Every refusal is a one-entry error chain: a fixed
 * UpdateError sentence plus the reason.
 */
#include "update/executable_format.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/release_fake.h"

namespace inkra::update {
namespace {

using test_support::ELF_MACHINE_OFFSET;
using test_support::ELF_TYPE_OFFSET;
using test_support::own_elf_header;
using test_support::own_elf_machine;
using test_support::with_byte;
using test_support::with_half_word;

TEST(ExecutableFormat, OnlyThisMachinesProgramsPass) {
  const std::string own = own_elf_header();
  // A machine number other than this machine's, so that case differs from a passing header only in
  // that field.
  const std::uint16_t other_machine = test_support::foreign_elf_machine();
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> why;  // none: the bytes pass
  };
  // Bytes without the ELF magic, even empty ones, give "not an ELF file", while the bare magic
  // gives "cut short", so the magic is checked before the length. Forty bytes is shorter than the
  // 64-byte ELF64 header. Type numbers appear raw in the message: ET_REL is 1 and ET_CORE is 4.
  const Case cases[] = {
      {"the running program", own, std::nullopt},
      {"an executable", with_half_word(own, ELF_TYPE_OFFSET, ET_EXEC), std::nullopt},
      {"a shared object", with_half_word(own, ELF_TYPE_OFFSET, ET_DYN), std::nullopt},
      {"a text file", "just some words\n", "not an ELF file"},
      {"a script", "#!/bin/sh\nexec true\n", "not an ELF file"},
      {"nothing", "", "not an ELF file"},
      {"the magic alone", ELFMAG, "its ELF header is cut short"},
      {"a truncated header", own.substr(0, 40), "its ELF header is cut short"},
      {"a 32-bit file", with_byte(own, EI_CLASS, ELFCLASS32), "not a 64-bit ELF file"},
      {"no class", with_byte(own, EI_CLASS, ELFCLASSNONE), "not a 64-bit ELF file"},
      {"big-endian", with_byte(own, EI_DATA, ELFDATA2MSB), "not a little-endian ELF file"},
      {"another machine", with_half_word(own, ELF_MACHINE_OFFSET, other_machine),
       "built for ELF machine " + std::to_string(other_machine) + ", not " +
           std::to_string(own_elf_machine())},
      {"a relocatable object", with_half_word(own, ELF_TYPE_OFFSET, ET_REL),
       "ELF type 1 is neither an executable nor a shared object"},
      {"a core dump", with_half_word(own, ELF_TYPE_OFFSET, ET_CORE),
       "ELF type 4 is neither an executable nor a shared object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status checked = check_executable_format(c.bytes);
    if (!c.why) {
      EXPECT_TRUE(checked) << checked.error().message();
      continue;
    }
    ASSERT_FALSE(checked);
    // Comparing the whole chain with one element shows the refusal wraps no cause beneath it.
    EXPECT_EQ(
        checked.error().chain(),
        std::vector<std::string>{
            "UpdateError: The release's executable is not a program for this machine: " + *c.why});
  }
}

}  // namespace
}  // namespace inkra::update
