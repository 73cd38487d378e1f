/*
 * Gives each virtual operation of the base stream a body that discards its arguments: the setters
 * return 0, and the writers and inserters return the stream so that chained output goes on. A
 * derived class therefore overrides just what it supports, and a setter it leaves out still
 * reports 0. The std::string inserter is the one that is not virtual; it forwards to the const
 * char * one.
 */
#include "core/MessageStream.h"

int MessageStream::setFile(const char *, int) { return 0; }
int MessageStream::setPrecision(int) { return 0; }
int MessageStream::setFloatField(int) { return 0; }
int MessageStream::setDigits(int) { return 0; }
int MessageStream::setSpareOption(int) { return 0; }

MessageStream &MessageStream::write(const void *, int) { return *this; }
MessageStream &MessageStream::write(const signed char *, int) { return *this; }
MessageStream &MessageStream::write(const unsigned char *, int) { return *this; }
MessageStream &MessageStream::write(const char *, int) { return *this; }

MessageStream &MessageStream::operator<<(float) { return *this; }
MessageStream &MessageStream::operator<<(double) { return *this; }
MessageStream &MessageStream::operator<<(bool) { return *this; }
MessageStream &MessageStream::operator<<(unsigned short) { return *this; }
MessageStream &MessageStream::operator<<(short) { return *this; }
MessageStream &MessageStream::operator<<(unsigned long) { return *this; }
MessageStream &MessageStream::operator<<(long) { return *this; }
MessageStream &MessageStream::operator<<(unsigned int) { return *this; }
MessageStream &MessageStream::operator<<(int) { return *this; }
MessageStream &MessageStream::operator<<(const void *) { return *this; }
MessageStream &MessageStream::operator<<(const signed char *) { return *this; }
MessageStream &MessageStream::operator<<(const unsigned char *) { return *this; }
MessageStream &MessageStream::operator<<(const char *) { return *this; }
MessageStream &MessageStream::operator<<(signed char) { return *this; }
MessageStream &MessageStream::operator<<(unsigned char) { return *this; }
MessageStream &MessageStream::operator<<(char) { return *this; }

// Dispatched virtually, so a derived stream's own const char * handling, such as flushing, applies
// to strings too. The length is not passed on: a string holding "a\0b" arrives as "a".
MessageStream &MessageStream::operator<<(const std::string &s) { return *this << s.c_str(); }
