#pragma once
// The text sites publish their password rules in (`minlength: 8; required: upper; allowed: lower,
// [-_];`), read into PasswordRules and written back in one canonical form.
//
// Properties are `name: value`, separated by `;`: `minlength`, `maxlength` and `max-consecutive` take
// a whole number, `required` and `allowed` a list of classes separated by `,`. A class is a name
// (`upper`, `lower`, `digit`, `special`, `ascii-printable`, `unicode`) or a set in brackets:
// printable ASCII characters, a `-` only first, a `]` only last and written `]]`; other characters
// in brackets are skipped, as browsers skip them. Names are read in any case, and spaces, tabs and
// line breaks may stand around every part.
#include "engine/rules/PasswordRules.h"

#include <optional>
#include <string>
#include <string_view>

// `special`: every printable ASCII character that is neither a letter nor a digit, the space
// included (33 characters).
CharacterClass specialCharacters();
// Every printable ASCII character, space to `~` (95 characters): `ascii-printable`, and `unicode` too,
// since a password here is made of ASCII alone.
CharacterClass printableCharacters();

// The rules the text gives; none when it is malformed, with `error` saying what is wrong and at which
// character, counting from 1 (`unknown property \`requird\` at character 12`). A property or class
// the grammar lacks is refused rather than skipped: a typo must not weaken the rules.
std::optional<PasswordRules> readPasswordRules(std::string_view text, std::string* error = nullptr);

// The class as the text writes it: its named classes, then a bracket set of the rest
// (`lower, [-_&#@]`), or `ascii-printable` for all of them. Characters outside printable ASCII are
// left out; an empty class is written `[]`.
std::string characterClassText(const CharacterClass& characters);

// The rules as a text that reads back as the same rules: the numbers, then each `required` in order,
// then `allowed` with what the required classes do not already add, every property ending in `;`
// (`minlength: 8; maxlength: 20; required: upper; allowed: lower, [-_];`).
std::string passwordRulesText(const PasswordRules& rules);
