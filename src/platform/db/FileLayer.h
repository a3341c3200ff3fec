// The file layer the embedded database's files are opened through: SQLite's
// default layer with two changes to how it opens journals, and the main file
// wrapped so that a commit gives back the writers' lock last (see
// WritersLockRelease.h).
//
// Super-journals are made readable and writable by their owner only, whatever
// the process's umask: they name only journal files, but they live beside the
// hospital's files and a folder that others may read must not show them.
//
// A file's rollback journal is reopened at every write transaction, and SQLite
// syncs the folder at its first sync whenever it opens a journal that it may
// have created. The folder needs that sync only for a new entry: once it has
// been synced with the journal in it, a journal still found there (the same
// file) opens without being created, and the commit syncs the files it wrote
// and no folder.
#pragma once

namespace db::detail {

// Registers the layer as the default one. Idempotent; called before the first
// embedded connection opens.
void installFileLayer();

} // namespace db::detail
