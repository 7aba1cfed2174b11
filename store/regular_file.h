#pragma once
// The files the program reads back beside itself and in the users' folders
// (the diary, the reminder's stamp), read without ever waiting.

#include <string>

namespace vendaro {

// The bytes of the file at `path`, none unless it is a regular file: a pipe by
// its name is not waited on, nor a device read for ever.
std::string ReadRegularFile(const std::string& path);

}  // namespace vendaro
