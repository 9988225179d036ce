// Writes engine/datafile/DesBoxCircuits.h: each DES S-box as a straight-line circuit
// of two-input gates (and, or, xor, and-not, not) for the bit-sliced cipher.
//
//   c++ -std=c++20 -O2 -I. engine/datafile/gen/MakeDesBoxCircuits.cpp -o /tmp/make-des-box-circuits
//   /tmp/make-des-box-circuits > engine/datafile/DesBoxCircuits.h
//
// A box's outputs are built one after another as functions of its six input
// bits, held as 64-entry truth tables. Each function is split on one input x
// into its cofactors f0 (x = 0) and f1 (x = 1): the cheap forms (x & f1,
// f0 & ~x, x | f0, x ^ f0) when a cofactor is constant or the other's
// complement, otherwise f0 ^ (x & d) or f1 ^ (d & ~x) with d = f0 ^ f1, a
// multiplexer, or an or of the two when one cofactor implies the other. A
// function already built (or its complement) costs nothing (one gate), and
// xor with a built gate is tried where it drops an input. The split is chosen
// by the estimated gate count of the whole tree below it; the circuit is then
// built with every gate shared by table. Many orders and tie-breaks are
// tried per box and the smallest circuit is kept; every circuit is checked
// on all 64 inputs before it is written.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/datafile/DesTables.h"

namespace {

using Table = uint64_t;

constexpr Table inputTables[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                  0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
constexpr int infinite = 1 << 20;

enum class Op { Input, And, Or, Xor, AndNot, Not };

struct Gate {
    Op op;
    int a;
    int b;
    Table table;
};

Table Cofactor(Table f, int k, bool value)
{
    const int shift = 1 << k;
    if (value) {
        const Table t = f & inputTables[k];
        return t | (t >> shift);
    }
    const Table t = f & ~inputTables[k];
    return t | (t << shift);
}

int Support(Table f)
{
    int support = 0;
    for (int k = 0; k < 6; ++k)
        if (Cofactor(f, k, false) != Cofactor(f, k, true))
            support |= 1 << k;
    return support;
}

// The ways a function is made from smaller ones; `cost` is the gates of the
// form itself, `parts` the functions it needs.
struct Form {
    Op outer;
    int variable;  // -1: none
    int kind;
    std::array<Table, 2> parts;
    int partCount;
    int cost;
};

class Builder {
public:
    explicit Builder(uint32_t seed) : random(seed)
    {
        for (int k = 0; k < 6; ++k)
            Add({Op::Input, -1, -1, inputTables[k]});
    }

    int Build(Table f, bool complementAllowed = true)
    {
        if (auto it = nodes.find(f); it != nodes.end())
            return it->second;
        if (complementAllowed) {
            if (auto it = nodes.find(~f); it != nodes.end())
                return Add({Op::Not, it->second, -1, f});
        }
        std::vector<Form> forms = Forms(f, complementAllowed);
        int best = infinite;
        for (const Form& form : forms)
            best = std::min(best, Estimate(form));
        std::vector<const Form*> ties;
        for (const Form& form : forms)
            if (Estimate(form) == best)
                ties.push_back(&form);
        const Form form = *ties[random() % ties.size()];
        return Make(f, form);
    }

    const std::vector<Gate>& Gates() const { return gates; }
    int GateCount() const { return static_cast<int>(gates.size()) - 6; }

private:
    std::vector<Gate> gates;
    std::unordered_map<Table, int> nodes;
    std::unordered_map<Table, int> memo[2];
    std::mt19937 random;

    int Add(Gate g)
    {
        if (auto it = nodes.find(g.table); it != nodes.end())
            return it->second;
        gates.push_back(g);
        nodes[g.table] = static_cast<int>(gates.size()) - 1;
        memo[0].clear();
        memo[1].clear();
        return static_cast<int>(gates.size()) - 1;
    }

    int Estimate(const Form& form)
    {
        int cost = form.cost;
        // The complement form needs its part built without a further complement.
        const bool complementAllowed = !(form.outer == Op::Not && form.variable < 0);
        for (int i = 0; i < form.partCount && cost < infinite; ++i)
            cost += Cost(form.parts[static_cast<size_t>(i)], complementAllowed);
        return cost;
    }

    // The gate count of f built as a tree on what exists.
    int Cost(Table f, bool complementAllowed)
    {
        if (nodes.count(f))
            return 0;
        auto& m = memo[complementAllowed ? 1 : 0];
        if (auto it = m.find(f); it != m.end())
            return it->second;
        int best = infinite;
        if (complementAllowed && nodes.count(~f))
            best = 0;
        else
            for (const Form& form : Forms(f, complementAllowed))
                best = std::min(best, Estimate(form));
        m[f] = best;
        return best;
    }

    std::vector<Form> Forms(Table f, bool complementAllowed)
    {
        std::vector<Form> forms;
        if (f == 0 || f == ~Table{0})
            return forms;
        const int support = Support(f);
        if (complementAllowed)
            forms.push_back({Op::Not, -1, 0, {~f, 0}, 1, 0});
        for (int k = 0; k < 6; ++k) {
            if (!(support >> k & 1))
                continue;
            const Table f0 = Cofactor(f, k, false);
            const Table f1 = Cofactor(f, k, true);
            if (f0 == 0) {
                forms.push_back({Op::And, k, 0, {f1, 0}, 1, 1});
                forms.push_back({Op::AndNot, k, 1, {~f1, 0}, 1, 1});
            } else if (f1 == 0) {
                forms.push_back({Op::AndNot, k, 0, {f0, 0}, 1, 1});
            } else if (f1 == ~Table{0}) {
                forms.push_back({Op::Or, k, 0, {f0, 0}, 1, 1});
            } else if (f0 == ~Table{0}) {
                // Left to the complement.
            } else if (f1 == ~f0) {
                forms.push_back({Op::Xor, k, 0, {f0, 0}, 1, 1});
            } else {
                const Table d = f0 ^ f1;
                forms.push_back({Op::Xor, k, 1, {f0, d}, 2, 2});  // f0 ^ (x & d)
                forms.push_back({Op::Xor, k, 2, {f1, d}, 2, 2});  // f1 ^ (d & ~x)
                forms.push_back({Op::Or, k, 1, {f0, f1}, 2, 3});  // (x & f1) | (f0 & ~x)
                if ((f0 & ~f1) == 0)
                    forms.push_back({Op::Or, k, 2, {f0, f1}, 2, 2});  // f0 | (x & f1)
                if ((f1 & ~f0) == 0)
                    forms.push_back({Op::Or, k, 3, {f1, f0}, 2, 2});  // f1 | (f0 & ~x)
            }
        }
        for (size_t i = 6; i < gates.size(); ++i) {
            const Table rest = f ^ gates[i].table;
            const int restSupport = Support(rest);
            if (rest != 0 && rest != ~Table{0} && (restSupport & ~support) == 0 && restSupport != support)
                forms.push_back({Op::Xor, -1, static_cast<int>(i), {rest, 0}, 1, 1});
        }
        return forms;
    }

    int Make(Table f, const Form& form)
    {
        const int x = form.variable;
        if (form.outer == Op::Not && x < 0)
            return Add({Op::Not, Build(form.parts[0], false), -1, f});
        if (x < 0) {
            // Xor with a gate that exists.
            const int rest = Build(form.parts[0]);
            return Add({Op::Xor, form.kind, rest, f});
        }
        if (form.partCount == 1) {
            const int p = Build(form.parts[0]);
            if (form.outer == Op::AndNot && form.kind == 1)
                return Add({Op::AndNot, x, p, f});
            if (form.outer == Op::AndNot)
                return Add({Op::AndNot, p, x, f});
            return Add({form.outer, x, p, f});
        }
        const int p = Build(form.parts[0]);
        const int q = Build(form.parts[1]);
        const Table xt = inputTables[x];
        const Table pt = gates[static_cast<size_t>(p)].table;
        const Table qt = gates[static_cast<size_t>(q)].table;
        if (form.outer == Op::Xor && form.kind == 1)
            return Add({Op::Xor, p, Add({Op::And, x, q, xt & qt}), f});
        if (form.outer == Op::Xor)
            return Add({Op::Xor, p, Add({Op::AndNot, q, x, qt & ~xt}), f});
        if (form.kind == 1) {
            const int high = Add({Op::And, x, q, xt & qt});
            const int low = Add({Op::AndNot, p, x, pt & ~xt});
            return Add({Op::Or, high, low, f});
        }
        if (form.kind == 2)
            return Add({Op::Or, p, Add({Op::And, x, q, xt & qt}), f});
        return Add({Op::Or, p, Add({Op::AndNot, q, x, qt & ~xt}), f});
    }
};

Table BoxOutput(int box, int bit)
{
    Table t = 0;
    for (int v = 0; v < 64; ++v) {
        const int row = ((v >> 4) & 2) | (v & 1);
        const int column = (v >> 1) & 15;
        if ((substitution[box][row * 16 + column] >> bit) & 1)
            t |= Table{1} << v;
    }
    return t;
}

struct Circuit {
    std::vector<Gate> gates;
    std::array<int, 4> outputs;
    // Outputs that the gates give complemented.
    std::array<bool, 4> complemented{};
};

// Rewrites the gates without NOT: every gate value is kept either as itself
// or as its complement, and a gate whose inputs come complemented turns into
// another kind (a & b from ~a and b is b & ~a; from ~a and ~b it is the
// complement of a | b). Only an output can be left complemented.
Circuit Polarize(const std::vector<Gate>& gates, const std::array<int, 4>& outputs)
{
    Circuit c;
    std::vector<int> node(gates.size());
    std::vector<bool> flipped(gates.size());
    auto add = [&](Op op, int a, int b) {
        const Table x = c.gates[static_cast<size_t>(a)].table;
        const Table y = c.gates[static_cast<size_t>(b)].table;
        const Table t = op == Op::And ? x & y : op == Op::Or ? x | y : op == Op::Xor ? x ^ y : x & ~y;
        for (size_t i = 0; i < c.gates.size(); ++i)
            if (c.gates[i].table == t)
                return static_cast<int>(i);
        c.gates.push_back({op, a, b, t});
        return static_cast<int>(c.gates.size()) - 1;
    };
    // The gate for a & b, given a as ~a when fa and b as ~b when fb; sets
    // flip when it gives the complement.
    auto conjunction = [&](int a, bool fa, int b, bool fb, bool& flip) {
        flip = fa && fb;
        if (fa && fb)
            return add(Op::Or, a, b);
        if (fa)
            return add(Op::AndNot, b, a);
        if (fb)
            return add(Op::AndNot, a, b);
        return add(Op::And, a, b);
    };
    for (size_t i = 0; i < gates.size(); ++i) {
        const Gate& g = gates[i];
        const int a = g.a >= 0 ? node[static_cast<size_t>(g.a)] : -1;
        const int b = g.b >= 0 ? node[static_cast<size_t>(g.b)] : -1;
        const bool fa = g.a >= 0 && flipped[static_cast<size_t>(g.a)];
        const bool fb = g.b >= 0 && flipped[static_cast<size_t>(g.b)];
        bool flip = false;
        switch (g.op) {
        case Op::Input:
            c.gates.push_back(g);
            node[i] = static_cast<int>(i);
            break;
        case Op::Not:
            node[i] = a;
            flip = !fa;
            break;
        case Op::Xor:
            node[i] = add(Op::Xor, a, b);
            flip = fa != fb;
            break;
        case Op::And:
            node[i] = conjunction(a, fa, b, fb, flip);
            break;
        case Op::AndNot:
            node[i] = conjunction(a, fa, b, !fb, flip);
            break;
        case Op::Or:
            // a | b is the complement of ~a & ~b.
            node[i] = conjunction(a, !fa, b, !fb, flip);
            flip = !flip;
            break;
        }
        flipped[i] = flip;
    }
    for (size_t m = 0; m < 4; ++m) {
        c.outputs[m] = node[static_cast<size_t>(outputs[m])];
        c.complemented[m] = flipped[static_cast<size_t>(outputs[m])];
    }
    // Drop what no output needs.
    std::vector<bool> used(c.gates.size());
    for (int o : c.outputs)
        used[static_cast<size_t>(o)] = true;
    for (size_t i = c.gates.size(); i-- > 6;)
        if (used[i]) {
            used[static_cast<size_t>(c.gates[i].a)] = true;
            used[static_cast<size_t>(c.gates[i].b)] = true;
        }
    std::vector<int> renumber(c.gates.size(), -1);
    std::vector<Gate> kept;
    for (size_t i = 0; i < c.gates.size(); ++i)
        if (i < 6 || used[i]) {
            Gate g = c.gates[i];
            if (i >= 6) {
                g.a = renumber[static_cast<size_t>(g.a)];
                g.b = renumber[static_cast<size_t>(g.b)];
            }
            renumber[i] = static_cast<int>(kept.size());
            kept.push_back(g);
        }
    for (int& o : c.outputs)
        o = renumber[static_cast<size_t>(o)];
    c.gates = kept;
    return c;
}

size_t Size(const Circuit& c)
{
    size_t size = c.gates.size() - 6;
    for (bool complemented : c.complemented)
        size += complemented;
    return size;
}

Table Evaluate(const std::vector<Gate>& gates, int node)
{
    std::vector<Table> values(gates.size());
    for (size_t i = 0; i < gates.size(); ++i) {
        const Gate& g = gates[i];
        const Table a = g.a >= 0 ? values[static_cast<size_t>(g.a)] : 0;
        const Table b = g.b >= 0 ? values[static_cast<size_t>(g.b)] : 0;
        switch (g.op) {
        case Op::Input: values[i] = inputTables[i]; break;
        case Op::And: values[i] = a & b; break;
        case Op::Or: values[i] = a | b; break;
        case Op::Xor: values[i] = a ^ b; break;
        case Op::AndNot: values[i] = a & ~b; break;
        case Op::Not: values[i] = ~a; break;
        }
    }
    return values[static_cast<size_t>(node)];
}

int attempts = 10;

Circuit BestCircuit(int box)
{
    Circuit best;
    size_t bestSize = SIZE_MAX;
    std::array<int, 4> order = {0, 1, 2, 3};
    uint32_t seed = 1;
    do {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            Builder builder(seed++);
            std::array<int, 4> outputs{};
            for (int bit : order)
                outputs[static_cast<size_t>(bit)] = builder.Build(BoxOutput(box, bit));
            Circuit c = Polarize(builder.Gates(), outputs);
            if (Size(c) < bestSize) {
                bestSize = Size(c);
                best = c;
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
    for (size_t bit = 0; bit < 4; ++bit) {
        const Table value = Evaluate(best.gates, best.outputs[bit]) ^ (best.complemented[bit] ? ~Table{0} : 0);
        if (value != BoxOutput(box, static_cast<int>(bit))) {
            std::fprintf(stderr, "box %d bit %zu: wrong circuit\n", box + 1, bit);
            std::exit(1);
        }
    }
    return best;
}

const char* Name(int node, char* buffer)
{
    if (node < 6)
        std::snprintf(buffer, 16, "x%d", node);
    else
        std::snprintf(buffer, 16, "t%d", node - 6);
    return buffer;
}

void Write(int box, const Circuit& c)
{
    std::printf("\n// Box %d, %zu gates.\n", box + 1, Size(c));
    std::printf("template <class W>\n");
    std::printf("[[gnu::always_inline]] inline void DesBox%d(W x0, W x1, W x2, W x3, W x4, W x5, W& y0, W& y1, W& y2, W& y3)\n{\n", box + 1);
    for (size_t i = 6; i < c.gates.size(); ++i) {
        const Gate& g = c.gates[i];
        char a[16], b[16], t[16];
        Name(static_cast<int>(i), t);
        Name(g.a, a);
        if (g.b >= 0)
            Name(g.b, b);
        switch (g.op) {
        case Op::And: std::printf("    const W %s = %s & %s;\n", t, a, b); break;
        case Op::Or: std::printf("    const W %s = %s | %s;\n", t, a, b); break;
        case Op::Xor: std::printf("    const W %s = %s ^ %s;\n", t, a, b); break;
        case Op::AndNot: std::printf("    const W %s = %s & ~%s;\n", t, a, b); break;
        case Op::Not: std::printf("    const W %s = ~%s;\n", t, a); break;
        case Op::Input: break;
        }
    }
    for (int bit = 0; bit < 4; ++bit) {
        char o[16];
        std::printf("    y%d ^= %s%s;\n", bit, c.complemented[static_cast<size_t>(bit)] ? "~" : "",
                    Name(c.outputs[static_cast<size_t>(bit)], o));
    }
    std::printf("}\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        attempts = std::atoi(argv[1]);
    std::printf("#pragma once\n\n");
    std::printf("// Generated by engine/datafile/gen/MakeDesBoxCircuits.cpp; do not edit.\n//\n");
    std::printf("// DesBoxN computes S-box N on six bit slices (x0 the lowest bit of the\n");
    std::printf("// six-bit input, x5 the highest) and xors its four output bits into y0\n");
    std::printf("// (lowest) .. y3, for any word type with the bitwise operators.\n");
    std::printf("\nnamespace {\n");
    size_t total = 0;
    for (int box = 0; box < 8; ++box) {
        Circuit c = BestCircuit(box);
        total += Size(c);
        std::fprintf(stderr, "box %d: %zu gates\n", box + 1, Size(c));
        Write(box, c);
    }
    std::printf("\n}  // namespace\n");
    std::fprintf(stderr, "total %zu gates\n", total);
}
