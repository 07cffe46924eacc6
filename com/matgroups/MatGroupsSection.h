// The multi-account section of a preferences document ("MatGroups"): the
// collection's groups as numbered flat elements - "GroupsCount", then for
// group k = 1, 2, ... "Group<k>" and "AccountsCount<k-1>", and for every
// account, numbered n over all groups from 0, "Account<n>" and "Percent<n>"
// (two decimals). The built-in all-accounts group and imported groups are
// not written, and a group at most its limit of accounts. Called on the
// thread of the document's load, save or import, under no lock of the
// groups; the collection takes its own.
#pragma once

class CXMLArchive;
class CZorMATGroups;
class MatGroupEvents;

// Storing, adds the element below the archive's element, always with an end
// tag, and the groups in it (none without a collection). Reading, adds the
// groups of the first such element to the collection, each named
// "*<importUser>:<name>" when importUser is given; a group that cannot be
// added (its name in use, empty or the built-in one, or more accounts than
// a group may hold) is passed over with its accounts, so the groups after it
// read their own. The events of what is added go to `events`.
void SerializeMatGroups(CXMLArchive& ar, const char* element, const char* importUser, CZorMATGroups* groups,
                        MatGroupEvents& events);
