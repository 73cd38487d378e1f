#ifndef TARVELIN_CORE_SYSTEMREASON_H
#define TARVELIN_CORE_SYSTEMREASON_H

// The system's own words for why a call failed, to close a refusal with: a
// file that could not be opened says whether the folder is missing, the
// permission lacking or the process out of file descriptors. The error
// number is taken by the caller right after the failing call, before
// anything else can change errno.

#include <string>

// " (" + the system's text for the error + ")", or nothing for 0 (a failure
// the system gave no reason for).
std::string systemReason(int errorNumber);

#endif
