#pragma once

#include "platform/db/embedded/PasswordHash.h"

#include <QString>

namespace fb::data {

/**
 * Makes Furrowbook's embedded database file and adds logins to it. The schema, seed rows and
 * demonstration data come from the scripts under db/embedded/, compiled in as resources.
 * Every failure is a fb::db::DatabaseError whose text names the file and the cause.
 */
struct EmbeddedStore
{
    /**
     * The format of the files made here, kept in the file's user_version. A file of a newer
     * format is refused; one made before the mark (0) opens as it always did.
     */
    static constexpr int FormatVersion = 1;

    /**
     * Creates the file with schema, views and seed rows, in WAL mode; with the demonstration,
     * also the business of the account "trial" and that login (password demoPassword()).
     * Refuses a file that exists; a creation that fails part-way leaves no file behind.
     */
    static void create(const QString& path, bool withDemonstration,
                       int passwordIterations = fb::db::embedded::PasswordHash::DefaultIterations);

    /**
     * Adds a login to an existing file and its account row in UserType with the next
     * UserTypeId. A file that is not a Furrowbook file, or is damaged, read-only or newer, is
     * refused before it is written to. accountType is "grower" or "consultant". Refuses the
     * reserved name "sa" in any letter case, a name that exists (letter case ignored), an empty
     * name or password.
     */
    static void addLogin(const QString& path, const QString& name, const QString& password,
                         const QString& accountType,
                         int iterations = fb::db::embedded::PasswordHash::DefaultIterations);

    /**
     * Brings the report views of an existing file up to this program's: each view the file has
     * whose definition differs from the program's is replaced, and the tables added beside the
     * given ones are created where missing, all in one transaction. A file that has them as
     * they are is not written to; a missing file, or one that is no database, is left for the
     * opening to report. True when tables were added.
     */
    static bool upgrade(const QString& path);

    /** The user's data folder + "/furrowbook.db". */
    static QString defaultPath();

    /** The password of the demonstration login "trial". */
    static QString demoPassword();
};

} // namespace fb::data
