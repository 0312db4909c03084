// Transaction: makes a group of statements on one connection atomic and
// keeps other connections to the file from writing in between (it takes the
// write lock at once, waiting for it up to the busy time-out). Nested use
// joins the transaction already open on the connection: only the outermost
// object commits or rolls back. Scoped; same thread as its database.
#pragma once

#include "db/Database.h"
#include "toolkit/core/Export.h"

namespace DB {

class KX_EXPORT Transaction
{
public:
    explicit Transaction(DatabasePtr database);
    // Rolls back what this object began and did not commit.
    ~Transaction();

    // False when the transaction could not begin; statements then run
    // without it and the caller should give up.
    bool IsValid() const { return m_bValid; }

    // True when committed, or when joined to an outer transaction (which
    // then decides).
    bool Commit();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    DatabasePtr m_Database;
    bool m_bOwner;
    bool m_bValid;
    bool m_bDone;
};

} // namespace DB
