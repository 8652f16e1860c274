/*
 * Accepts downloaded bytes as the new program only when their ELF header says this build's machine
 * can start them. The magic and header size are checked before the header is copied out. Class,
 * byte order, machine and type are then compared with constants fixed at compile time.
 */
#include "update/executable_format.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "update/update_error.h"

namespace inkra::update {
namespace {

// Every machine named here runs 64-bit little-endian programs; the header is read so.
#if defined(__x86_64__) && defined(__LP64__)
constexpr std::uint16_t OWN_MACHINE = EM_X86_64;
#elif defined(__aarch64__) && defined(__LP64__)
constexpr std::uint16_t OWN_MACHINE = EM_AARCH64;
#elif defined(__riscv) && __riscv_xlen == 64
constexpr std::uint16_t OWN_MACHINE = EM_RISCV;
#else
#error "Name this machine's ELF machine number, class and byte order for the update's check"
#endif
// The header fields are read without byte swapping, which holds only when this build is itself
// 64-bit little-endian.
static_assert(sizeof(void*) == 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

tl::unexpected<Error> refuse(std::string_view why) {
  return fail_with(
      ErrorKind::Update,
      "The release's executable is not a program for this machine: " + std::string(why));
}

}  // namespace

Status check_executable_format(std::string_view bytes) {
  // ELFMAG is the magic prefix; checking it first gives short non-ELF input the "not an ELF file"
  // reason too.
  if (!bytes.starts_with(ELFMAG)) return refuse("not an ELF file");
  if (bytes.size() < sizeof(Elf64_Ehdr)) return refuse("its ELF header is cut short");
  Elf64_Ehdr header;
  // Copying into a local avoids reading the struct unaligned straight from the string's buffer.
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.e_ident[EI_CLASS] != ELFCLASS64) return refuse("not a 64-bit ELF file");
  if (header.e_ident[EI_DATA] != ELFDATA2LSB) return refuse("not a little-endian ELF file");
  // With class and byte order as ours, the header's fields read as they are.
  if (header.e_machine != OWN_MACHINE) {
    // Machines are reported by their numbers, the release's first and this build's second.
    return refuse("built for ELF machine " + std::to_string(header.e_machine) + ", not " +
                  std::to_string(OWN_MACHINE));
  }
  if (header.e_type != ET_EXEC && header.e_type != ET_DYN) {
    return refuse("ELF type " + std::to_string(header.e_type) +
                  " is neither an executable nor a shared object");
  }
  return {};
}

}  // namespace inkra::update
