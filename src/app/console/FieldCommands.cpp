// get, set, call, expect.
#include <ostream>

#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/Comparison.hpp"
#include "app/console/Lookup.hpp"
#include "app/console/Reference.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace console {

using engine::Kind;
using engine::Value;

namespace {

// Puts single spaces between the words' raw text, whatever spacing the script line had. No words
// give an empty string, so a FAIL line then ends after the operator.
std::string joinRaw(std::span<const Token> words) {
    std::string s;
    for (const Token& w : words) {
        if (!s.empty()) s += ' ';
        s += w.raw;
    }
    return s;
}

void get(ScriptConsole& c, Args& a) {
    const Token& ref = a.word("reference");
    a.finish();
    const Reference r = Reference::resolve(c.world(), ref.text);
    c.out() << ref.raw << " = " << engine::formatValue(r.get()) << "\n";
}

void set(ScriptConsole& c, Args& a) {
    const Token& ref = a.word("reference");
    const Reference r = Reference::resolve(c.world(), ref.text);
    // Tested before the value words are read, so a read-only reference is reported as such even
    // when the value is malformed too.
    if (!r.writable()) throw ScriptError(ref.raw + " is read-only");
    r.set(c.values().read(r.type(), a.rest()));
}

void call(ScriptConsole& c, Args& a) {
    const Token& target = a.word("PATH:Type.Operation or #Type.Operation");
    // The last dot cuts off the operation name and has to come after the last colon.
    // "Hall:Door.Open" gives "Hall:Door" and "Open", while in "a.b:Door" the only dot belongs to
    // the path and the word is refused.
    const auto dot = target.text.rfind('.');
    const auto colon = target.text.rfind(':');
    if (dot == std::string::npos || (colon != std::string::npos && dot < colon))
        throw ScriptError("expected PATH:Type.Operation or #Type.Operation, got '" + target.raw +
                          "'");
    const std::string name = target.text.substr(dot + 1);
    engine::Component& comp = Lookup::component(c.world(), target.text.substr(0, dot));
    const engine::TypeInfo* type = engine::Registry::instance().of(comp);
    const engine::OpInfo* op = type ? type->op(name) : nullptr;
    if (!op)
        throw ScriptError((type ? type->name : "the component") + " has no operation '" + name +
                          "'");
    // The remaining words are read as the type the operation declares, so the same text can be
    // valid for one operation and an error for another.
    const Value arg = c.values().read(op->arg, a.rest());
    if (!engine::callOp(comp, *op, arg))
        throw ScriptError("wrong argument for " + name + ", expected " + op->arg.label());
}

// The expected side, read as the actual side's type: a list compares its length, an
// integer compares with any number under an ordering, and an object is named by its path
// (so a path that names nothing any more is simply unequal).
bool check(ScriptConsole& c, const Reference& r, const Comparison& cmp,
           std::span<const Token> words, Value& actual) {
    // Filled in before anything is compared, because expect() prints it when the check fails. For
    // a list the printed value is its length.
    actual = r.get();
    engine::FieldType type = r.type();
    // A list of three items becomes the integer 3, and the type changes with it so that the
    // expected words are read as a number and not as a list.
    if (auto* list = actual.get<engine::ValueList>()) {
        actual = Value(static_cast<int>(list->size()));
        type = engine::FieldType(Kind::Int);
    }
    // With an actual value of 3, `> 2.5` can be read only as a Float. Under == and != the type
    // stays Int. ordering() is also true for ~=, so that operator gets the wider type as well.
    if (type.kind == Kind::Int && cmp.ordering()) type = engine::FieldType(Kind::Float);
    // A component is compared by its object's path when the single expected word has neither '#'
    // nor ':'. Otherwise the words are read as a component below.
    const bool byPath =
        type.kind == Kind::Object || (type.kind == Kind::Component && words.size() == 1 &&
                                      words[0].text.find_first_of("#:") == std::string::npos);
    if (byPath && !cmp.ordering()) {
        if (words.size() != 1) throw ScriptError("expected one object path or none");
        // Compares text with text and does not look the expected object up, so a path without an
        // object cannot throw here.
        const bool same = engine::formatValue(actual) == words[0].text;
        return cmp.op() == Comparison::Op::Equal ? same : !same;
    }
    return cmp.holds(actual, c.values().read(type, words));
}

// A comparison that does not hold is recorded on the console and printed, not thrown. Exceptions
// are left for lines that cannot be evaluated, such as an unknown operator or reference.
void expect(ScriptConsole& c, Args& a) {
    const Token& ref = a.word("reference");
    const Token& op = a.word("comparison");
    const Comparison cmp = Comparison::parse(op.text);
    const std::span<const Token> words = a.rest();
    const Reference r = Reference::resolve(c.world(), ref.text);
    Value actual;
    if (check(c, r, cmp, words, actual)) {
        c.out() << "ok " << c.lineNumber() << "\n";
        return;
    }
    c.expectationFailed();
    c.out() << "FAIL " << c.lineNumber() << ": " << ref.raw << " = " << engine::formatValue(actual)
            << ", expected " << op.raw << " " << joinRaw(words) << "\n";
}

}  // namespace

void addFieldCommands(CommandTable& table) {
    table.add("get", get);
    table.add("set", set);
    table.add("call", call);
    table.add("expect", expect);
}

}  // namespace console
