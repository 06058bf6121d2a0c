#pragma once

#include "data/connection.h"
#include "data/per_call_connection.h"
#include "data/transaction.h"

#include <type_traits>

// Runs `work` on a connection opened for this call alone, inside one write scope: what it
// writes is committed when it returns (a commit that fails is rolled back and raised) and rolled
// back when it throws. The connection is closed as the call ends.
template <typename Work>
auto write_on_own_connection(Work&& work)
{
    const auto conn = get_connection();
    Transaction scope(*conn);
    if constexpr (std::is_void_v<std::invoke_result_t<Work, const Transaction&>>) {
        work(scope);
        scope.complete();
    } else {
        auto result = work(scope);
        scope.complete();
        return result;
    }
}
