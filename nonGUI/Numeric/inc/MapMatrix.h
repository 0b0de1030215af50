#ifndef ORVANE_MAPMATRIX_H
#define ORVANE_MAPMATRIX_H

#include "ErrorWarning.h"

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <unordered_set>

// A sparse matrix addressed by row and column names; an element that is not stored reads as 0.
template <typename T> class CLMapMatrix {
public:
    enum EnMatrixType { NORMAL = 0, REPETITION = 1, CORRELATION = 2, UNSPECIFIED = 3 };

    CLMapMatrix() = default;
    explicit CLMapMatrix(EnMatrixType type) : TMatrixType(type) {}

    const std::list<std::string>& rowNames() const { return RowNames; }
    const std::list<std::string>& columnNames() const { return ColumnNames; }
    EnMatrixType matrixType() const { return TMatrixType; }
    void setMatrixType(EnMatrixType type) { TMatrixType = type; }

    OrvaneNamespace::EnErrorWarning getMatrixElement(const std::string& row, const std::string& column,
                                                     T* out) const
    {
        *out = T(0);
        auto r = MElement.find(row);
        if (r != MElement.end()) {
            auto c = r->second.find(column);
            if (c != r->second.end())
                *out = c->second;
        }
        return OrvaneNamespace::ewOk;
    }

    bool hasRow(const std::string& row) const { return RowIndex.count(row) != 0; }
    bool hasColumn(const std::string& column) const { return ColumnIndex.count(column) != 0; }
    // Room for that many names, so that reading a big matrix does not rehash as it goes.
    void reserve(std::size_t rows, std::size_t columns)
    {
        RowIndex.reserve(rows);
        ColumnIndex.reserve(columns);
    }
    // Names are added at the end, once.
    void addRow(const std::string& row)
    {
        if (RowIndex.insert(row).second)
            RowNames.push_back(row);
    }
    void addColumn(const std::string& column)
    {
        if (ColumnIndex.insert(column).second)
            ColumnNames.push_back(column);
    }
    // Sets an element of a known row and column; answers false for unknown names.
    bool setMatrixElement(const std::string& row, const std::string& column, T value)
    {
        if (!hasRow(row) || !hasColumn(column))
            return false;
        if (value == T(0)) {
            auto r = MElement.find(row);
            if (r != MElement.end()) {
                r->second.erase(column);
                if (r->second.empty())
                    MElement.erase(r);
            }
        } else {
            // Files list the elements in this order: appending at the end then costs no search.
            auto r = !MElement.empty() && MElement.rbegin()->first < row ? MElement.end() : MElement.lower_bound(row);
            if (r == MElement.end() || r->first != row)
                r = MElement.emplace_hint(r, row, std::map<std::string, T>());
            std::map<std::string, T>& cells = r->second;
            auto c = !cells.empty() && cells.rbegin()->first < column ? cells.end() : cells.lower_bound(column);
            if (c == cells.end() || c->first != column)
                cells.emplace_hint(c, column, value);
            else
                c->second = value;
        }
        return true;
    }
    bool removeRow(const std::string& row)
    {
        if (!hasRow(row))
            return false;
        RowNames.remove(row);
        RowIndex.erase(row);
        MElement.erase(row);
        return true;
    }
    bool removeColumn(const std::string& column)
    {
        if (!hasColumn(column))
            return false;
        ColumnNames.remove(column);
        ColumnIndex.erase(column);
        for (auto r = MElement.begin(); r != MElement.end();) {
            r->second.erase(column);
            r = r->second.empty() ? MElement.erase(r) : std::next(r);
        }
        return true;
    }
    void clear()
    {
        RowNames.clear();
        ColumnNames.clear();
        RowIndex.clear();
        ColumnIndex.clear();
        MElement.clear();
    }
    bool operator==(const CLMapMatrix& o) const
    {
        return TMatrixType == o.TMatrixType && RowNames == o.RowNames && ColumnNames == o.ColumnNames &&
               MElement == o.MElement;
    }
    bool operator!=(const CLMapMatrix& o) const { return !(*this == o); }
    // The stored (non-zero) elements, row by row.
    const std::map<std::string, std::map<std::string, T>>& elements() const { return MElement; }

protected:
    std::map<std::string, std::map<std::string, T>> MElement;
    std::list<std::string> ColumnNames;
    std::list<std::string> RowNames;
    // The names of the lists, for lookups that do not walk them; the lists keep the order shown.
    std::unordered_set<std::string> ColumnIndex;
    std::unordered_set<std::string> RowIndex;
    EnMatrixType TMatrixType = UNSPECIFIED;
};

#endif
