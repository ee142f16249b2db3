/*
 * Picks the MCP table that holds a protocol's records and reads single records from it by control
 * id.
 */
#include "ProtocolTables.h"

McpTable& ProtocolTables::tableFor (Protocol p)
{
    switch (p)
    {
        case Protocol::logic:      return logicTable;
        case Protocol::usrdefMcp:  return userMcpTable;
        case Protocol::mackie:
        case Protocol::proTools:
        case Protocol::usrdefHui:
        default:                   return mackieTable;
    }
}

const McpTable& ProtocolTables::tableFor (Protocol p) const
{
    // The cast writes nothing: the other overload only picks a member.
    return const_cast<ProtocolTables&> (*this).tableFor (p);
}

McpRecord ProtocolTables::recordFor (Protocol p, int id) const
{
    return isControlId (id) ? tableFor (p)[(size_t) (id - 1)] : McpRecord {};
}
