#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorv::dos {

// 8.3 names. A DOS name is upper case, a base of 1-8 characters and an
// optional extension of 1-3 after one dot, built from letters, digits and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~.

// True when c may appear in an 8.3 name (letters of either case).
bool IsShortNameChar(char c);

// True when name is a valid 8.3 name, letter case aside ("readme.txt" is,
// "read me.txt", ".bashrc" and "long_name.text" are not).
bool IsValidShortName(std::string_view name);

// The DOS names of the host names of one directory, in the same order.
// A valid 8.3 name that is unique (case aside) keeps its upper-case form;
// every other name gets an alias BASE~TTT.EXT: the name upper-cased, blanks
// and leading dots dropped, invalid characters replaced by '_', the base cut
// to 4 characters, and a 3-character tail (0-9, A-Z) taken from a hash of the
// whole host name. The alias therefore depends on the name alone; only when
// two names hash to the same alias does the later one in byte order of host
// names take the next free tail. Among valid names that differ only in case,
// the one already in upper case (else the first in byte order) keeps the name.
// Runs in one pass: only names that need an alias are hashed.
std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames);

// DOS wildcard match of an 8.3 name against a pattern: base and extension are
// matched separately, '?' matches any character or nothing at the end of a
// field, '*' matches the rest of its field. "*.*" matches every name, "*"
// only names without an extension. "." and ".." match "*.*" and "*".
bool MatchesPattern(std::string_view dosName, std::string_view pattern);

// True when pattern is a valid 8.3 name that may hold '?' and '*'.
bool IsValidPattern(std::string_view pattern);

// Upper-case copy (ASCII letters only).
std::string ToUpperAscii(std::string_view text);

}  // namespace quorv::dos
