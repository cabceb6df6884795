/*
 * Pins down how JsContext runs scripts on the Duktape JavaScript engine: global state, compiled
 * scripts, freezing, calls by path, host functions, time limits and text conversion. Each test
 * builds its own contexts, so tests share nothing but a constant string and a helper that flattens
 * results to text. Control often goes C++ to script, through a bound host function back to C++,
 * and sometimes into the same context again. Many tests end by running one more script after a
 * failure, because a context must remain usable after an error. Error messages are compared word
 * for word, so a change of wording in the engine or the wrapper shows up here.
 */
#include "platform/JsContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// U+1F600 and U+1F680 in UTF-8, with a BMP letter between them.
const std::string Emoji = "\xF0\x9F\x98\x80\xC3\xA9\xF0\x9F\x9A\x80";

// Folds success and failure into one string, so a single comparison covers both and a failed
// expectation prints the script error. The "error: " prefix is also what the freezing test
// searches for, so the two must change together. A script that returns text with that prefix would
// look like a failure here.
std::string Value(const Engine::Result<std::string>& result) {
    return result ? result.value() : "error: " + result.error().Message;
}

} // namespace

TEST(JsContext, GlobalsPersistAcrossScriptsAndANewContextForgetsThem) {
    {
        // The inner block destroys this context before the fresh one is created, so the last check
        // also covers globals outliving their owner.
        JsContext js;
        // A `var` statement has no completion value, so a successful run yields the text
        // "undefined" rather than an empty string.
        ASSERT_EQ(Value(js.Eval("var SkillData = {\"a\": {\"id\": 1}};", "skills")), "undefined");
        ASSERT_EQ(Value(js.Eval("function twice(n) { return 2 * n; }", "rules.js")), "undefined");
        EXPECT_EQ(Value(js.Eval("twice(SkillData.a.id + 20)", "move")), "42");
        ASSERT_TRUE(js.SetGlobalJson("Config", R"({"seed": 7, "name": "x"})"));
        // The outer parentheses make the braces an object literal; without them a script starting
        // with a brace is parsed as a block.
        EXPECT_EQ(Value(js.EvalJson("({seed: Config.seed, n: typeof twice})", "read")),
                  R"({"seed":7,"n":"function"})");
    }
    JsContext fresh;
    EXPECT_EQ(Value(fresh.Eval("typeof SkillData + ' ' + typeof twice + ' ' + typeof Config", "fresh")),
              "undefined undefined undefined");
}

TEST(JsContext, CompiledScriptsRunAgainAfterTheGlobalsStartOver) {
    JsContext js;
    int hostCalls = 0;
    // The lambda captures locals by reference, so these must stay alive for as long as scripts in
    // this context can call the function.
    js.BindHostFunction("host", [&](const std::string& argument) -> std::optional<std::string> {
        ++hostCalls;
        return argument + "!";
    });
    // The script reads its own earlier global, so its result shows whether globals survived. On a
    // first run count is undefined and gives 0 + 1 = 1; a second run in the same globals gives 2.
    // It also patches String.prototype and calls the host, which ties it to both built-ins and
    // bindings.
    auto compiled = js.Compile("var count = (typeof count === 'number' ? count : 0) + 1;"
                               "String.prototype.shout = function () { return host(this); };"
                               "count + ' ' + 'hi'.shout()",
                               "kept.js");
    ASSERT_TRUE(compiled) << compiled.error().Message;
    EXPECT_EQ(Value(js.EvalCompiled(*compiled)), "1 hi!");
    EXPECT_EQ(Value(js.EvalCompiled(*compiled)), "2 hi!");
    // Spoils built-in objects as well as adding a variable, so deleting the added globals would
    // not be enough for the reset below.
    ASSERT_TRUE(js.Eval("Object.prototype.planted = 1; Math.max = null; var other = 3;", "taint"));

    js.ResetGlobals();
    // Four typeof or missing-property results join as text, and the restored Math.max adds the
    // final 2. Had Math.max stayed null, the script would fail with a TypeError.
    EXPECT_EQ(Value(js.Eval("typeof count + typeof other + ({}).planted + typeof ''.shout + Math.max(1, 2)",
                            "after")),
              "undefinedundefinedundefinedundefined2");
    // Counting restarts at 1, yet "hi!" still appears without binding host again: the reset keeps
    // both host functions and compiled scripts.
    EXPECT_EQ(Value(js.EvalCompiled(*compiled)), "1 hi!");
    // Two runs before the reset and one after it make three host calls.
    EXPECT_EQ(hostCalls, 3);
    // Compiled here, runs in another context too.
    JsContext other;
    // The ending "?" instead of "!" proves that the compiled script finds host in the context that
    // runs it, not in the one that compiled it.
    other.BindHostFunction("host",
                           [](const std::string& a) -> std::optional<std::string> { return a + "?"; });
    EXPECT_EQ(Value(other.EvalCompiled(*compiled)), "1 hi?");

    auto broken = js.Compile("var = ;", "broken.js");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().Message.find("SyntaxError"), std::string::npos) << broken.error().Message;
    // A throw is valid syntax, so compiling succeeds and the error appears only when the script
    // runs, unlike the syntax error above.
    auto throwing = js.Compile("throw new TypeError('at run time')", "throws.js");
    ASSERT_TRUE(throwing);
    EXPECT_EQ(Value(js.EvalCompiled(*throwing)), "error: TypeError: at run time");
}

// After freezing, a strict script can change nothing that stays: every write to what the globals
// reach throws, however deep it sits, and whatever is made afresh still works.
TEST(JsContext, FrozenGlobalsRefuseEveryLastingChange) {
    JsContext js;
    // Each global hides an object behind a different route: nested properties, a prototype, a
    // symbol key, a getter's return value, and an object that is already frozen but whose child is
    // not. A walk that skipped frozen objects or followed only plain string keys would miss some
    // of them.
    ASSERT_TRUE(
        js.Eval("var table = { inner: { list: [1, 2] } };"
                "var hidden = Object.create({ deep: {} });"
                "var keyed = {}; keyed[Symbol.for('k')] = { n: 1 };"
                "Object.defineProperty(globalThis, 'held', { get: function () { return table.inner; } });"
                "var early = Object.freeze({ late: {} });"
                "function named() { return 1; }",
                "setup"));
    // Plain read-only properties on the prototypes would not be enough: in strict mode, assigning
    // to an inherited read-only property throws, so `o.toString = ...` would fail on a new object.
    // The last expectation of this test requires such assignments to create an own property.
    ASSERT_TRUE(js.FreezeGlobals()) << "a plain title freezes";
    const char* const writes[] = {
        "table = 1",
        "table.inner.list.push(3)",
        "table.inner.list[0] = 9",
        "Object.getPrototypeOf(hidden).deep.x = 1",
        "keyed[Symbol.for('k')].n = 2",
        "held.extra = 1",
        "early.late.x = 1",
        "named.cache = 1",
        "Object.prototype.x = 1",
        "String.prototype.trim = null",
        "JSON.parse = null",
        "Object.prototype.toString = null",
        "TypeError.prototype.message = 'changed'",
        "table.hasOwnProperty = null",
        "Date.prototype.setFullYear(2000)",
        "Object.defineProperty(globalThis, 'brandNew', { value: 1 })",
    };
    for (const char* write : writes) {
        SCOPED_TRACE(write);
        // Strict mode matters because sloppy code ignores a write to a frozen property without an
        // error. Searching backwards from position 0 can match only at the start, so the result is
        // 0 exactly when the text begins with "error: ".
        EXPECT_EQ(Value(js.Eval(std::string("'use strict'; ") + write, "write")).rfind("error: ", 0), 0u);
    }
    // The 2 is the length of table.inner.list, still [1, 2] after the refused push. The NaN time
    // of Date.prototype and the undefined brandNew confirm that the refused writes left nothing
    // behind.
    EXPECT_EQ(
        Value(js.EvalJson("(function () { 'use strict'; var d = new Date(0); d.setUTCFullYear(2001);"
                          "var o = { a: [] }; o.a.push(table.inner.list.length);"
                          "return [d.getUTCFullYear(), o, isNaN(Date.prototype.getTime()), typeof brandNew];"
                          "})()",
                          "fresh")),
        R"([2001,{"a":[2]},true,"undefined"])");
    // Names the built-in prototypes hold can still be an object's own, as keys from outside may be.
    EXPECT_EQ(
        Value(js.EvalJson("(function () { 'use strict'; var o = {};"
                          "o.toString = function () { return 'own'; }; o.constructor = 1;"
                          "o.hasOwnProperty = 2; var e = new TypeError('x'); e.name = 'Mine';"
                          "e.message = 'y'; return [String(o), o.constructor, o.hasOwnProperty,"
                          "String(e), String({}), ({}).hasOwnProperty('a'), String(new TypeError('z'))];"
                          "})()",
                          "own")),
        R"(["own",1,2,"Mine: y","[object Object]",false,"TypeError: z"])");
}

// What freezing cannot stop from changing is refused outright, not left half frozen in silence.
TEST(JsContext, FreezingRefusesStateItCannotStop) {
    // These values keep state outside ordinary properties, such as a date's time or a buffer's
    // bytes, which making properties read-only does not protect. The box case buries one two
    // levels down, and the last case swaps a date's prototype, so recognising dates by prototype
    // would miss it.
    const char* const refused[] = {
        "var stamp = new Date(0);",
        "var bytes = new Uint8Array(4);",
        "var raw = new ArrayBuffer(4);",
        "var view = new DataView(new ArrayBuffer(4));",
        "var box = { inner: { plain: Uint8Array.allocPlain(2) } };",
        "var worker = new Duktape.Thread(function () {});",
        "var disguised = Object.setPrototypeOf(new Date(0), Object.prototype);",
    };
    for (const char* setup : refused) {
        SCOPED_TRACE(setup);
        // A new context per case keeps a global from an earlier case from causing the refusal.
        JsContext js;
        ASSERT_TRUE(js.Eval(setup, "setup"));
        EXPECT_FALSE(js.FreezeGlobals());
    }
}

TEST(JsContext, CallsAFunctionByPathWithJsonArgumentsAndItsObjectAsThis) {
    JsContext js;
    // The turn counter lives on the object returned by Core.Game(), so it grows only if fire
    // receives game as `this`.
    ASSERT_TRUE(js.Eval(R"(
        var Core = { Game: function () {
            return { turns: 0, fire: function (p, hex) {
                this.turns++;
                return [{ cmd: "FIRE", cmdData: JSON.stringify({ player: 1 - p, q: hex.q }) }, this.turns];
            } };
        } };
        var game = Core.Game();
        function plain() { return this === undefined ? "strict-less this" : typeof this; }
        var handlers = {};
        handlers.nothing = function () {};
    )",
                        "rules.js"));
    // Player 0 gives 1 - 0 = 1, and turns becomes 1. cmdData is already a JSON string inside the
    // result, hence the escaped quotes.
    EXPECT_EQ(Value(js.Call("game.fire", R"([0, {"q": 3, "r": -1, "s": -2}])")),
              R"([{"cmd":"FIRE","cmdData":"{\"player\":1,\"q\":3}"},1])");
    EXPECT_EQ(Value(js.Call("game.fire", R"([1, {"q": 0}])")),
              R"([{"cmd":"FIRE","cmdData":"{\"player\":0,\"q\":0}"},2])");
    // Non-strict code sees the global object for an undefined `this`.
    EXPECT_EQ(Value(js.Call("plain", "[]")), R"("object")");
    // JSON has no undefined, so a function that returns nothing is reported as null.
    EXPECT_EQ(Value(js.Call("handlers.nothing", "[]")), "null");

    struct Case {
        const char* Path;
        const char* Args;
        const char* Message;
    };
    // A path that breaks off early gives the same message as one whose last name is missing, with
    // the full path quoted, instead of an error about reading a property of undefined.
    const Case failures[] = {
        {"game.missing", "[]", "TypeError: game.missing is not a function"},
        {"nothing.here.at.all", "[]", "TypeError: nothing.here.at.all is not a function"},
        {"game", "[]", "TypeError: game is not a function"},
        {"game.fire", "{\"q\": 1}", "TypeError: call arguments must be a JSON array"},
        {"game.fire", "[0, {\"q\": ", "SyntaxError: invalid JSON"},
        // The path is looked up, never run as code.
        {"game.fire(0,{q:1});game.fire", "[]", "TypeError: game.fire(0,{q:1});game.fire is not a function"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.Path);
        auto result = js.Call(c.Path, c.Args);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().Message, c.Message);
    }
    // Still 2 from the two successful calls: neither the malformed arguments nor the path shaped
    // like code ever entered fire.
    EXPECT_EQ(Value(js.Eval("game.turns", "check")), "2");
}

TEST(JsContext, ScriptErrorsComeBackWithTheirMessages) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    // `let` and arrow functions are syntax errors in this engine, so scripts must avoid them. A
    // thrown value that is not an Error comes back as its bare text, without a name in front.
    const Case cases[] = {
        {"var x = ;", "SyntaxError: empty expression not allowed (line 1, end of input)"},
        {"let a = 1;", "SyntaxError: unterminated statement (line 1)"},
        {"var f = (a) => a;", "SyntaxError: parse error (line 1)"},
        {"missing + 1", "ReferenceError: identifier 'missing' undefined"},
        {"null.field", "TypeError: cannot read property 'field' of null"},
        {"throw new RangeError('too far')", "RangeError: too far"},
        {"throw 'plain text'", "plain text"},
        {"function f() { f(); } f();", "RangeError: callstack limit"},
    };
    JsContext js;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        auto result = js.Eval(c.Script, "bad.js");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().Message, c.Message);
        // Code 0 marks an ordinary script error; the timeout tests compare the same field with
        // TimeoutCode.
        EXPECT_EQ(result.error().Code, 0);
    }
    // A failed script leaves the context as it was.
    EXPECT_EQ(Value(js.Eval("1 + 1", "after")), "2");
}

TEST(JsContext, HostFunctionMayRunScriptsInTheSameContext) {
    JsContext js;
    std::vector<std::string> logged;
    js.BindHostFunction("Log", [&](const std::string& text) -> std::optional<std::string> {
        // Logging "first" starts a nested script, which logs "second" through this same function;
        // that text does not match the condition, so the nesting ends there. The nested result is
        // added last, and the outer script then sees game.n at 2.
        logged.push_back(text);
        if (text == "\"first\"") {
            // The next move runs from inside the previous answer, as the battle servers do.
            auto nested = js.Eval("output = game.next('second'); Log(output); 'nested done'", "move2");
            logged.push_back(Value(nested));
        }
        return std::nullopt;
    });
    // Arguments reach the host as text: 12 arrives as "12" and a missing argument as "undefined".
    // An empty optional, as Log returns, becomes undefined in the script.
    js.BindHostFunction("Echo", [](const std::string& text) { return "<" + text + ">"; });
    ASSERT_TRUE(js.Eval("var game = { n: 0, next: function (w) { this.n++; return JSON.stringify(w); } };",
                        "rules.js"));
    EXPECT_EQ(Value(js.Eval("var output = game.next('first'); Log(output); game.n", "move1")), "2");
    EXPECT_EQ(logged, (std::vector<std::string>{"\"first\"", "\"second\"", "nested done"}));
    EXPECT_EQ(Value(js.Eval("[Echo(12), Echo(), typeof Log('x')].join(' ')", "echo")),
              "<12> <undefined> undefined");
}

TEST(JsContext, EndlessNestingThroughTheHostFailsInsteadOfOverflowingTheStack) {
    JsContext js;
    int depth = 0;
    bool failed = false;
    js.BindHostFunction("Again", [&](const std::string&) -> std::optional<std::string> {
        ++depth;
        auto result = js.Eval("Again('')", "again");
        // Once set, the flag must stay set: only the deepest run fails, and the outer runs that
        // succeed afterwards would otherwise clear it.
        failed = failed || !result;
        // Returning normally absorbs the nested failure, so the outermost script still ends with
        // "unwound".
        return std::string("unwound");
    });
    EXPECT_EQ(Value(js.Eval("Again('')", "first")), "unwound");
    EXPECT_TRUE(failed);
    // The limit must also leave room for legitimate nesting, so stopping after a handful of levels
    // would fail too.
    EXPECT_GT(depth, 50);
    EXPECT_EQ(Value(js.Eval("'usable'", "after")), "usable");
}

TEST(JsContext, RunawayScriptIsStoppedAndTheContextStaysUsable) {
    JsContext js(200ms);
    ASSERT_TRUE(js.Eval("var kept = 5;", "setup"));
    struct Case {
        const char* Name;
        const char* Script;
    };
    // The stop cannot be swallowed by the script's own catch.
    const Case cases[] = {
        {"loop", "while (true) {}"},
        {"catching", "for (;;) { try { while (true) {} } catch (e) { kept = 6; } }"},
        {"finally", "try { while (true) {} } finally { kept = 7; }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto started = std::chrono::steady_clock::now();
        auto result = js.Eval(c.Script, "runaway.js");
        const auto took = std::chrono::steady_clock::now() - started;
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().Message, "RangeError: execution timeout");
        EXPECT_EQ(result.error().Code, JsContext::TimeoutCode);
        EXPECT_GE(took, 200ms);
        // The upper bound is generous so that a slow machine does not fail the test; the lower one
        // rules out stopping before the budget is spent.
        EXPECT_LT(took, 5s);
        // 5 * 2 = 10 shows that neither the catch nor the finally block ran; 12 or 14 would reveal
        // one that did.
        EXPECT_EQ(Value(js.Eval("kept * 2", "after")), "10");
    }
    // The caught-and-looped case also stops when the runaway sits in a called function.
    ASSERT_TRUE(js.Eval("function spin() { for (;;) {} }", "spin.js"));
    auto called = js.Call("spin", "[]");
    ASSERT_FALSE(called);
    EXPECT_EQ(called.error().Code, JsContext::TimeoutCode);

    js.SetTimeout(50ms);
    EXPECT_EQ(js.Timeout(), 50ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(js.Eval("while (true) {}", "short"));
    // The bound lies below the original 200ms, so it holds only if the new 50ms limit is in force.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 190ms);
}

TEST(JsContext, TimeoutOfANestedRunStopsOnlyThatRunAndHostTimeIsNotCharged) {
    JsContext js(150ms);
    std::string inner;
    js.BindHostFunction("Spin", [&](const std::string&) -> std::optional<std::string> {
        // Each call burns the full 150ms budget of the nested run, so two calls cost the outer
        // script about 300ms of waiting. The error is kept here and the host returns normally, so
        // the outer run goes on.
        auto result = js.Eval("while (true) {}", "inner");
        inner = result ? "ok" : result.error().Message;
        return std::string("back");
    });
    // The outer script spends well over its own budget waiting on the host, yet finishes.
    EXPECT_EQ(Value(js.Eval("var a = Spin(''); var b = Spin(''); a + b", "outer")), "backback");
    EXPECT_EQ(inner, "RangeError: execution timeout");
}

TEST(JsContext, NonBasicPlaneTextSurvivesBothWays) {
    JsContext js;
    std::string received;
    js.BindHostFunction("Log", [&](const std::string& text) -> std::optional<std::string> {
        received = text;
        return text;
    });
    // Emoji holds two emoji and one letter, so its UTF-16 length is 2 + 1 + 2 = 5, the number the
    // checks below expect.
    ASSERT_TRUE(js.SetGlobalJson("Player", nlohmann::json{{"name", Emoji}}.dump()));

    // Inside, the text is the UTF-16 a browser would hold: two code units per emoji.
    EXPECT_EQ(Value(js.Eval("Player.name.length + ' ' + Player.name.charCodeAt(0).toString(16)", "len")),
              "5 d83d");
    EXPECT_EQ(Value(js.Eval("'" + Emoji + "'.length", "literal")), "5");
    EXPECT_EQ(Value(js.Eval("var viaLiteral = " + JsContext::JsStringLiteral(Emoji) + "; viaLiteral.length",
                            "lit")),
              "5");

    // Out through the host function's argument, and back in through its return value.
    EXPECT_EQ(Value(js.Eval("var back = Log(Player.name); back === Player.name", "host")), "true");
    EXPECT_EQ(received, Emoji);
    EXPECT_EQ(Value(js.Eval("back", "plain")), Emoji);
    // Two surrogates joined by the script must come out as one four-byte sequence, not as two
    // separately encoded halves.
    EXPECT_EQ(Value(js.Eval("String.fromCharCode(0xD83D, 0xDE00)", "pair")), "\xF0\x9F\x98\x80");

    // Out as JSON: valid UTF-8 that a strict parser reads back to the same text.
    auto json = js.EvalJson("({ name: Player.name, built: '\\ud83d\\ude80', list: [back] })", "json");
    ASSERT_TRUE(json) << json.error().Message;
    // The final false turns off exceptions, so bad input gives a discarded value that the next
    // assertion can report with the text.
    auto parsed = nlohmann::json::parse(json.value(), nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << json.value();
    EXPECT_EQ(parsed["name"], Emoji);
    EXPECT_EQ(parsed["built"], "\xF0\x9F\x9A\x80");
    EXPECT_EQ(parsed["list"][0], Emoji);
    // Call reaches host functions as well as script functions. Its result is JSON, so the returned
    // text is quoted and has to be parsed before comparing.
    auto called = js.Call("Log", nlohmann::json::array({Emoji}).dump());
    ASSERT_TRUE(called);
    EXPECT_EQ(nlohmann::json::parse(called.value()), Emoji);

    // A lone half of a pair has no UTF-8 form: it comes out replaced, never as broken bytes.
    EXPECT_EQ(Value(js.Eval("'a' + String.fromCharCode(0xD83D) + 'b'", "lone")), "a\xEF\xBF\xBD"
                                                                                 "b");
    auto lone = js.EvalJson("['\\ude00']", "lone-json");
    ASSERT_TRUE(lone);
    EXPECT_FALSE(nlohmann::json::parse(lone.value(), nullptr, false).is_discarded()) << lone.value();
}

TEST(JsContext, StringLiteralAndAsciiJsonCannotBreakOutOfTheScript) {
    // Combines what could end a string literal early: a quote, a backslash, a newline and U+2028,
    // which older JavaScript treats as a line terminator.
    const std::string hostile = "x\"); Log('owned'); (\"\\\n\xE2\x80\xA8" + Emoji;
    const std::string literal = JsContext::JsStringLiteral(hostile);
    for (char c : literal)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << literal;
    JsContext js;
    bool owned = false;
    js.BindHostFunction("Log", [&](const std::string&) -> std::optional<std::string> {
        owned = true;
        return std::nullopt;
    });
    // Equality proves that escaping loses nothing, while the flag below would be set if the
    // embedded Log call ran as code.
    EXPECT_EQ(Value(js.Eval("var id = " + literal + "; id", "id")), hostile);
    EXPECT_FALSE(owned);

    auto ascii = JsContext::AsciiJson(R"({"k": "line)"
                                      "\xE2\x80\xA8"
                                      R"(sep", "e": ")" +
                                      Emoji + "\"}");
    ASSERT_TRUE(ascii);
    // Keys come out sorted and spacing is dropped, so callers cannot rely on the input's layout
    // being kept.
    EXPECT_EQ(ascii.value(), R"({"e":"\ud83d\ude00\u00e9\ud83d\ude80","k":"line\u2028sep"})");
    EXPECT_FALSE(JsContext::AsciiJson("{\"a\": }"));
    // Bytes that are not UTF-8 are replaced, not passed on.
    EXPECT_EQ(JsContext::JsStringLiteral("a\xFF"), R"("a\ufffd")");
}

TEST(JsContext, ExceptionInHostFunctionBecomesAJsErrorWithoutLeaking) {
    JsContext js;
    js.BindHostFunction("Fail", [](const std::string& text) -> std::optional<std::string> {
        // Owns heap memory while throwing: under ASan a leak or a skipped destructor would show.
        std::vector<std::string> held(8, std::string(1000, 'x') + text);
        // Each held string is 1000 fillers followed by the argument, so substr(1000) yields just
        // the argument, such as "7".
        throw std::runtime_error("bad input " + held.front().substr(1000));
    });
    // An int carries no message text, so the script gets a fixed one after the function's name.
    js.BindHostFunction("Odd", [](const std::string&) -> std::optional<std::string> { throw 42; });
    EXPECT_EQ(Value(js.Eval("try { Fail('7'); 'no' } catch (e) { e.name + '|' + e.message }", "catch")),
              "Error|Fail: bad input 7");
    auto uncaught = js.Eval("Fail('8')", "uncaught");
    ASSERT_FALSE(uncaught);
    // The first prefix is the JavaScript error's name and the second is the host function's; a
    // script reading e.message sees only the latter.
    EXPECT_EQ(uncaught.error().Message, "Error: Fail: bad input 8");
    EXPECT_EQ(Value(js.Eval("try { Odd() } catch (e) { e.message }", "odd")), "Odd: unknown exception");
    // A JS error raised while the host converts its argument unwinds before any C++ work starts.
    EXPECT_EQ(Value(js.Eval("try { Fail({ toString: function () { throw new TypeError('no text'); } }) } "
                            "catch (e) { String(e) }",
                            "arg")),
              "TypeError: no text");
    EXPECT_EQ(Value(js.Eval("'still fine'", "after")), "still fine");
}
