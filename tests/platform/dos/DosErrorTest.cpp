/*
 * Checks the table that turns a host errno into a DOS error number, where the same errno can give
 * a different number for a file than for a directory, and that a thrown DosError carries its
 * number and a message built from it.
 */
#include "platform/dos/DosError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace quorv::dos {
namespace {

TEST(DosError, ErrnoTable) {
  struct Case {
    int error;
    ErrnoTarget target;
    int number;
  };
  const auto F = ErrnoTarget::File;
  const auto D = ErrnoTarget::Directory;
  // ENOENT and EEXIST each give one number for a file and another for a directory.
  const Case cases[] = {
      {ENOENT, F, 53},    {ENOENT, D, 76},      {ENOTDIR, F, 76},      {EACCES, F, 75},
      {EPERM, F, 75},     {EISDIR, F, 75},      {ENOTEMPTY, D, 75},    {EEXIST, F, 58},
      {EEXIST, D, 75},    {EROFS, F, 70},       {ETXTBSY, F, 70},      {EAGAIN, F, 70},
      {ENOLCK, F, 70},    {ENOSPC, F, 61},      {EDQUOT, F, 61},       {EFBIG, F, 61},
      {EIO, F, 57},       {ENOMEM, F, 7},       {ENAMETOOLONG, F, 64}, {EBADF, F, 52},
      {EXDEV, F, 74},     {ENXIO, F, 68},       {ENODEV, F, 68},       {ENOMEDIUM, F, 71},
      {ETIMEDOUT, F, 24}, {EMEDIUMTYPE, F, 72}, {ELOOP, F, 76},        {EPROTO, F, 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberFromErrno(c.error, c.target), c.number) << "errno " << c.error;
  }
}

// ThrowErrno goes through the same table, so ENOENT on a directory gives 76; what() joins the
// description, the number in parentheses and the detail, and ErrorDescription(99) gives "Error
// 99".
TEST(DosError, CarriesNumberAndDetail) {
  try {
    ThrowErrno(ENOENT, "C:\\NOPE", ErrnoTarget::Directory);
    FAIL() << "no throw";
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, 76);
    EXPECT_STREQ(e.what(), "Path not found (76): C:\\NOPE");
  }
  EXPECT_EQ(ErrorDescription(99), "Error 99");
}

}  // namespace
}  // namespace quorv::dos
