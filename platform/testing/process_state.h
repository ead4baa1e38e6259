#pragma once
// For tests: the process-wide state platform/ keeps, set back as at process
// start so each case begins afresh. Defined beside the state they reset.
namespace platform::testing {

// The drive state read again from the environment and the working directory.
// Windows: nothing (the process keeps it).
void ResetDriveState();

// Every file marked private (platform/private_files.h) forgotten.
void ForgetPrivateFiles();

}  // namespace platform::testing
