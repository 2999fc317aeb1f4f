#include "runner/basic_reader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "runner/basic_functions_not_run.h"
#include "runner/basic_limits.h"
#include "runner/basic_tokens.h"

namespace vantori::basic {
namespace {

// Words that are BASIC's own and cannot name a variable or a SUB. The first
// group is what this reader runs; the rest are statements and functions of
// the language that a generated menu never holds.
constexpr std::string_view kKeywords[] = {
    "AND", "AS", "ASC", "CALL", "CASE", "CLS", "COLOR", "DECLARE", "DIM", "DO", "ELSE", "END", "FOR",
    "IF", "INKEY$", "IS", "LET", "LOCATE", "LOOP", "NEXT", "NOT", "OR", "PRINT", "REM", "RIGHT$",
    "SELECT", "SPACE$", "STEP", "STRING$", "SUB", "THEN", "TO", "UNTIL", "WHILE",
    // not run here
    "BEEP", "CHAIN", "CHR$", "CIRCLE", "CLEAR", "CLOSE", "COMMON", "CONST", "DATA", "DEF", "DEFINT",
    "DEFSNG", "DEFSTR", "ELSEIF", "ERASE", "ERROR", "EXIT", "FUNCTION", "GET", "GOSUB", "GOTO",
    "INPUT", "KEY", "LEFT$", "LEN", "LINE", "MID$", "MOD", "ON", "OPEN", "OUT", "PALETTE", "PLAY",
    "POKE", "PSET", "PUT", "RANDOMIZE", "READ", "REDIM", "RESTORE", "RESUME", "RETURN", "RUN",
    "SCREEN", "SHARED", "SHELL", "SLEEP", "SOUND", "STATIC", "STOP", "STR$", "SWAP", "SYSTEM",
    "TYPE", "VAL", "VIEW", "WEND", "WIDTH", "WINDOW", "WRITE", "XOR"};

bool IsKeyword(std::string_view upper) {
  return std::find(std::begin(kKeywords), std::end(kKeywords), upper) != std::end(kKeywords);
}

Type TypeOfName(std::string_view name) {
  switch (name.back()) {
    case '$': return Type::kString;
    case '%': return Type::kInteger;
    default: return Type::kSingle;
  }
}

// The key a name is known by in its scope: small letters, and the type's
// suffix ("a" and "a!" are one variable, "a%" another).
std::string NameKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '$' || c == '%' || c == '!') break;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  switch (TypeOfName(name)) {
    case Type::kString: return key + "$";
    case Type::kInteger: return key + "%";
    case Type::kSingle: return key + "!";
  }
  return key;
}

struct Failure {
  int line;
  std::string message;
};

class Reader {
 public:
  explicit Reader(Program& program) : program_(program) {
    for (std::size_t i = 0; i < program_.lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      if (program_.lines[i].size() > kMaxLineLength) {
        // Refused when the reader comes to it, so an earlier fault is named first.
        tokens_.push_back(Token{TokenKind::kError, "Line too long", 0, false, number});
        tokens_.push_back(Token{TokenKind::kEndOfLine, "", 0, false, number});
        continue;
      }
      auto line = TokenizeLine(program_.lines[i], number);
      tokens_.insert(tokens_.end(), std::make_move_iterator(line.begin()), std::make_move_iterator(line.end()));
    }
    end_.line = static_cast<int>(program_.lines.size());
  }

  void ReadAll() {
    scope_ = &program_.module_scope;
    names_ = &module_names_;
    for (;;) {
      SkipSeparators();
      if (AtEnd()) break;
      if (AtWord("SUB")) {
        ReadSub();
      } else if (AtWord("DECLARE")) {
        ReadDeclare();
      } else {
        deepest_ = 0;
        program_.module.push_back(ReadStatement(false));
        program_.module_levels = std::max(program_.module_levels, deepest_);
      }
      ExpectEndOfStatement();
    }
    Resolve();
  }

  // The line the reader has come to.
  int CurrentLine() const { return Peek().line; }

 private:
  // --- tokens ---------------------------------------------------------------
  bool AtEnd() const { return pos_ >= tokens_.size(); }
  const Token& Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : end_;
  }
  const Token& Next() {
    const Token& token = Peek();
    if (!AtEnd()) ++pos_;
    return token;
  }
  bool AtWord(std::string_view upper, std::size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.kind == TokenKind::kWord && Upper(t.text) == upper;
  }
  bool AtSymbol(std::string_view symbol) const {
    const Token& t = Peek();
    return t.kind == TokenKind::kSymbol && t.text == symbol;
  }
  bool AtEndSub() const { return AtWord("END") && AtWord("SUB", 1); }
  bool AtEndOfLine() const { return AtEnd() || Peek().kind == TokenKind::kEndOfLine; }
  bool AtEndOfStatement() const { return AtEndOfLine() || AtSymbol(":") || AtWord("ELSE"); }

  [[noreturn]] void Fail(std::string message, int line = 0) const {
    throw Failure{line != 0 ? line : Peek().line, std::move(message)};
  }
  void FailOnErrorToken() const {
    if (Peek().kind == TokenKind::kError) Fail(Peek().text);
  }
  void Expect(std::string_view symbol) {
    FailOnErrorToken();
    if (!AtSymbol(symbol)) Fail("Expected: " + std::string(symbol));
    Next();
  }
  void ExpectWord(std::string_view upper) {
    FailOnErrorToken();
    if (!AtWord(upper)) Fail("Expected: " + std::string(upper));
    Next();
  }
  void ExpectEndOfStatement() {
    FailOnErrorToken();
    if (!AtEndOfLine() && !AtSymbol(":")) Fail("Expected: end-of-statement");
  }
  void SkipSeparators() {
    while (!AtEnd() && (Peek().kind == TokenKind::kEndOfLine || AtSymbol(":"))) Next();
  }
  // A name of a variable or a SUB: a word that is not a keyword.
  const Token& ExpectName() {
    FailOnErrorToken();
    const Token& t = Peek();
    if (t.kind == TokenKind::kWord) FailOnFunctionNotRun(Upper(t.text));
    if (t.kind != TokenKind::kWord || IsKeyword(Upper(t.text))) Fail("Expected: identifier");
    if (t.text.back() == '#' || t.text.back() == '&') Fail("vantrun has no LONG or DOUBLE variables");
    return Next();
  }

  void FailOnFunctionNotRun(const std::string& upper) const {
    if (IsFunctionNotRun(upper)) Fail("vantrun cannot run the " + upper + " function");
  }

  // --- names ----------------------------------------------------------------
  // The slots of a scope's names by key, so a scope with many names is read
  // in linear time.
  struct NameIndex {
    std::unordered_map<std::string, int> scalars, arrays;
  };

  // The slot of a name in one of the scope's lists, added on first use.
  static int Slot(std::vector<std::string>& names, std::unordered_map<std::string, int>& index,
                  std::string_view name) {
    auto [found, added] = index.try_emplace(NameKey(name), static_cast<int>(names.size()));
    if (added) names.push_back(found->first);
    return found->second;
  }
  int ScalarSlot(std::string_view name) { return Slot(scope_->scalar_names, names_->scalars, name); }
  int ArraySlot(std::string_view name) { return Slot(scope_->array_names, names_->arrays, name); }

  // --- expressions ------------------------------------------------------------
  ExprPtr Numeric(ExprPtr e) {
    if (!IsNumeric(e->type)) Fail("Type mismatch");
    return e;
  }
  ExprPtr Textual(ExprPtr e) {
    if (IsNumeric(e->type)) Fail("Type mismatch");
    return e;
  }

  void Deeper(int levels, const char* message) {
    depth_ += levels;
    deepest_ = std::max(deepest_, depth_);
    if (depth_ > kMaxNesting) Fail(message);
  }

  // Counts one level of nesting while it lives.
  class Nested {
   public:
    Nested(Reader& reader, const char* message) : reader_(reader) { reader_.Deeper(1, message); }
    ~Nested() { --reader_.depth_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

   private:
    Reader& reader_;
  };

  // Counts the operators of a chain such as a + b - c + d as levels of
  // nesting: each one nests the operators before it one level deeper in the
  // tree, which running and freeing walk recursively.
  class Chain {
   public:
    explicit Chain(Reader& reader) : reader_(reader) {}
    void Add() {
      ++length_;
      reader_.Deeper(1, "Expression too complex");
    }
    ~Chain() { reader_.depth_ -= length_; }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

   private:
    Reader& reader_;
    int length_ = 0;
  };

  ExprPtr ReadExpression() {
    Nested nested(*this, "Expression too complex");
    Chain chain(*this);
    ExprPtr left = ReadSum();
    static const std::pair<std::string_view, BinaryOp> kRelations[] = {
        {"=", BinaryOp::kEqual},   {"<>", BinaryOp::kNotEqual},  {"<", BinaryOp::kLess},
        {">", BinaryOp::kGreater}, {"<=", BinaryOp::kLessEqual}, {">=", BinaryOp::kGreaterEqual}};
    for (;;) {
      std::optional<BinaryOp> op;
      for (const auto& [symbol, relation] : kRelations) {
        if (AtSymbol(symbol)) op = relation;
      }
      if (!op) return left;
      Next();
      chain.Add();
      ExprPtr right = ReadSum();
      if (IsNumeric(left->type) != IsNumeric(right->type)) Fail("Type mismatch");
      left = Binary(*op, Type::kInteger, std::move(left), std::move(right));
    }
  }

  ExprPtr ReadSum() {
    Chain chain(*this);
    ExprPtr left = ReadUnary();
    while (AtSymbol("+") || AtSymbol("-")) {
      const bool add = Next().text == "+";
      chain.Add();
      ExprPtr right = ReadUnary();
      if (!IsNumeric(left->type) || !IsNumeric(right->type)) {
        // Text joins only with text, and only with +.
        if (!add || IsNumeric(left->type) || IsNumeric(right->type)) Fail("Type mismatch");
        left = Binary(BinaryOp::kAdd, Type::kString, std::move(left), std::move(right));
        continue;
      }
      const Type type =
          left->type == Type::kInteger && right->type == Type::kInteger ? Type::kInteger : Type::kSingle;
      left = Binary(add ? BinaryOp::kAdd : BinaryOp::kSubtract, type, std::move(left), std::move(right));
    }
    return left;
  }

  static ExprPtr Binary(BinaryOp op, Type type, ExprPtr left, ExprPtr right) {
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kBinary;
    e->op = op;
    e->type = type;
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
  }

  ExprPtr ReadUnary() {
    Nested nested(*this, "Expression too complex");
    if (AtSymbol("+")) {
      Next();
      return Numeric(ReadUnary());
    }
    if (AtSymbol("-")) {
      Next();
      ExprPtr operand = Numeric(ReadUnary());
      auto e = std::make_unique<Expr>();
      e->kind = Expr::Kind::kNegate;
      e->type = operand->type;
      e->args.push_back(std::move(operand));
      return e;
    }
    return ReadPrimary();
  }

  ExprPtr ReadPrimary() {
    FailOnErrorToken();
    const Token& t = Peek();
    auto e = std::make_unique<Expr>();
    if (t.kind == TokenKind::kNumber) {
      Next();
      e->kind = Expr::Kind::kNumber;
      e->type = t.integer ? Type::kInteger : Type::kSingle;
      e->number = t.integer ? t.number : static_cast<double>(static_cast<float>(t.number));
      return e;
    }
    if (t.kind == TokenKind::kString) {
      Next();
      e->kind = Expr::Kind::kText;
      e->type = Type::kString;
      e->text = t.text;
      return e;
    }
    if (AtSymbol("(")) {
      Next();
      ExprPtr inner = ReadExpression();
      Expect(")");
      return inner;
    }
    if (t.kind != TokenKind::kWord) Fail("Expected: expression");
    const std::string upper = Upper(t.text);
    if (upper == "INKEY$" || upper == "ASC" || upper == "RIGHT$" || upper == "STRING$" || upper == "SPACE$") {
      return ReadBuiltin(upper);
    }
    FailOnFunctionNotRun(upper);
    if (IsKeyword(upper)) Fail("Expected: expression");
    const Token& name = ExpectName();
    e->type = TypeOfName(name.text);
    if (AtSymbol("(")) {
      e->kind = Expr::Kind::kElement;
      e->slot = ArraySlot(name.text);
      e->args.push_back(ReadSubscript());
    } else {
      e->kind = Expr::Kind::kVariable;
      e->slot = ScalarSlot(name.text);
    }
    return e;
  }

  ExprPtr ReadSubscript() {
    Expect("(");
    ExprPtr index = Numeric(ReadExpression());
    if (AtSymbol(",")) Fail("vantrun has only arrays of one dimension");
    Expect(")");
    return index;
  }

  ExprPtr ReadBuiltin(const std::string& upper) {
    Next();
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kBuiltin;
    if (upper == "INKEY$") {
      e->builtin = Builtin::kInkey;
      e->type = Type::kString;
      return e;
    }
    Expect("(");
    if (upper == "ASC") {
      e->builtin = Builtin::kAsc;
      e->type = Type::kInteger;
      e->args.push_back(Textual(ReadExpression()));
    } else if (upper == "RIGHT$") {
      e->builtin = Builtin::kRight;
      e->type = Type::kString;
      e->args.push_back(Textual(ReadExpression()));
      Expect(",");
      e->args.push_back(Numeric(ReadExpression()));
    } else if (upper == "STRING$") {
      e->builtin = Builtin::kString;
      e->type = Type::kString;
      e->args.push_back(Numeric(ReadExpression()));
      Expect(",");
      e->args.push_back(ReadExpression());  // a character code, or a text whose first character counts
    } else {
      e->builtin = Builtin::kSpace;
      e->type = Type::kString;
      e->args.push_back(Numeric(ReadExpression()));
    }
    Expect(")");
    return e;
  }

  // --- statements -------------------------------------------------------------
  Block ReadBlock(const std::function<bool()>& at_close) {
    Block block;
    for (;;) {
      SkipSeparators();
      // A SUB's end closes everything still open in it, so the block that
      // misses its own end is the one named.
      if (AtEnd() || at_close() || AtEndSub()) return block;
      block.push_back(ReadStatement(false));
      ExpectEndOfStatement();
    }
  }

  // The statements after THEN or ELSE of a one-line IF, up to ELSE or the
  // line's end.
  Block ReadInlineStatements() {
    Block block;
    while (!AtEndOfLine() && !AtWord("ELSE")) {
      block.push_back(ReadStatement(true));
      FailOnErrorToken();
      if (AtSymbol(":")) {
        Next();
        continue;
      }
      if (!AtEndOfLine() && !AtWord("ELSE")) Fail("Expected: end-of-statement");
    }
    return block;
  }

  Target ReadTarget() {
    const Token& name = ExpectName();
    Target target;
    target.type = TypeOfName(name.text);
    if (AtSymbol("(")) {
      target.slot = ArraySlot(name.text);
      target.index = ReadSubscript();
    } else {
      target.slot = ScalarSlot(name.text);
    }
    return target;
  }

  Stmt ReadStatement(bool in_one_line_if) {
    Nested nested(*this, "Blocks nested too deeply");
    FailOnErrorToken();
    const Token& first = Peek();
    Stmt stmt;
    stmt.line = first.line;
    if (first.kind != TokenKind::kWord) Fail("Syntax error");
    const std::string word = Upper(first.text);
    if (word == "CLS") {
      Next();
      stmt.body = ClsStmt{};
    } else if (word == "COLOR") {
      stmt.body = ReadColor();
    } else if (word == "LOCATE") {
      stmt.body = ReadLocate();
    } else if (word == "PRINT") {
      stmt.body = ReadPrint();
    } else if (word == "END") {
      if (AtWord("SUB", 1)) Fail("END SUB without SUB");
      if (AtWord("SELECT", 1)) Fail("END SELECT without SELECT");
      if (AtWord("IF", 1)) Fail("END IF without block IF");
      Next();
      stmt.body = EndStmt{};
    } else if (word == "IF") {
      stmt.body = ReadIf();
    } else if (word == "SELECT" || word == "DO" || word == "FOR") {
      if (in_one_line_if) Fail("vantrun cannot run " + word + " inside a one-line IF");
      if (word == "SELECT") stmt.body = ReadSelect();
      if (word == "DO") stmt.body = ReadDo();
      if (word == "FOR") stmt.body = ReadFor();
    } else if (word == "DIM") {
      stmt.body = ReadDim();
    } else if (word == "LET") {
      Next();
      stmt.body = ReadAssignment();
    } else if (word == "CALL") {
      Next();
      stmt.body = ReadCall();
    } else if (word == "LOOP") {
      Fail("LOOP without DO");
    } else if (word == "NEXT") {
      Fail("NEXT without FOR");
    } else if (word == "CASE") {
      Fail("CASE without SELECT");
    } else if (word == "ELSE") {
      Fail("ELSE without IF");
    } else if (word == "SUB" || word == "DECLARE") {
      Fail(word + " inside a SUB or a block");
    } else if (IsKeyword(word)) {
      Fail("vantrun cannot run " + word + " statements");
    } else if (Peek(1).kind == TokenKind::kSymbol && (Peek(1).text == "=" || Peek(1).text == "(")) {
      stmt.body = ReadAssignment();
    } else {
      stmt.body = ReadCall();
    }
    return stmt;
  }

  AssignStmt ReadAssignment() {
    AssignStmt assign;
    assign.target = ReadTarget();
    Expect("=");
    assign.value = ReadExpression();
    if (IsNumeric(assign.target.type) != IsNumeric(assign.value->type)) Fail("Type mismatch");
    return assign;
  }

  CallStmt ReadCall() {
    CallStmt call;
    call.name = ExpectName().text;
    if (!AtEndOfStatement()) {
      Fail("vantrun calls a SUB only without arguments: they come from its command line");
    }
    return call;
  }

  ColorStmt ReadColor() {
    Next();
    ColorStmt color;
    if (!AtEndOfStatement() && !AtSymbol(",")) color.fg = Numeric(ReadExpression());
    if (AtSymbol(",")) {
      Next();
      color.bg = Numeric(ReadExpression());
    }
    if (!color.fg && !color.bg) Fail("Expected: expression");
    if (AtSymbol(",")) Fail("vantrun runs COLOR with a foreground and a background only");
    return color;
  }

  LocateStmt ReadLocate() {
    Next();
    LocateStmt locate;
    ExprPtr* parts[] = {&locate.row, &locate.col, &locate.cursor};
    for (int i = 0; i < 3; ++i) {
      if (!AtEndOfStatement() && !AtSymbol(",")) *parts[i] = Numeric(ReadExpression());
      if (!AtSymbol(",")) break;
      if (i == 2) Fail("vantrun runs LOCATE with a row, a column and the cursor flag only");
      Next();
    }
    return locate;
  }

  PrintStmt ReadPrint() {
    Next();
    PrintStmt print;
    while (!AtEndOfStatement()) {
      PrintPart part;
      if (!AtSymbol(";") && !AtSymbol(",")) part.value = ReadExpression();
      if (AtSymbol(";") || AtSymbol(",")) {
        part.separator = Next().text[0];
      } else if (!AtEndOfStatement()) {
        Fail("Expected: end-of-statement");
      }
      print.parts.push_back(std::move(part));
    }
    return print;
  }

  IfStmt ReadIf() {
    Next();
    IfStmt if_stmt;
    if_stmt.condition = Numeric(ReadExpression());
    ExpectWord("THEN");
    if (AtEndOfLine()) Fail("vantrun runs only one-line IF statements");
    if_stmt.then_block = ReadInlineStatements();
    if (AtWord("ELSE")) {
      Next();
      if_stmt.else_block = ReadInlineStatements();
    }
    return if_stmt;
  }

  SelectStmt ReadSelect() {
    const int select_line = Next().line;
    ExpectWord("CASE");
    SelectStmt select;
    select.selector = ReadExpression();
    const bool numeric = IsNumeric(select.selector->type);
    ExpectEndOfStatement();
    SkipSeparators();
    FailOnErrorToken();
    if (!AtEnd() && !AtWord("CASE") && !(AtWord("END") && AtWord("SELECT", 1))) {
      Fail("Statements illegal between SELECT CASE and CASE");
    }
    for (;;) {
      if (AtEnd() || AtEndSub()) Fail("SELECT without END SELECT", select_line);
      if (AtWord("END") && AtWord("SELECT", 1)) {
        Next();
        Next();
        return select;
      }
      CaseClause clause;
      clause.line = Next().line;  // CASE
      if (AtWord("ELSE")) {
        Next();
        clause.is_else = true;
      } else {
        for (;;) {
          if (AtWord("IS")) Fail("vantrun runs CASE with values only");
          ExprPtr value = ReadExpression();
          if (IsNumeric(value->type) != numeric) Fail("Type mismatch");
          if (AtWord("TO")) Fail("vantrun runs CASE with values only");
          clause.values.push_back(std::move(value));
          if (!AtSymbol(",")) break;
          Next();
        }
      }
      ExpectEndOfStatement();
      clause.body = ReadBlock([this] { return AtWord("CASE") || (AtWord("END") && AtWord("SELECT", 1)); });
      select.clauses.push_back(std::move(clause));
    }
  }

  std::pair<LoopTest, ExprPtr> ReadLoopTest() {
    if (AtWord("WHILE") || AtWord("UNTIL")) {
      const LoopTest test = AtWord("WHILE") ? LoopTest::kWhile : LoopTest::kUntil;
      Next();
      return {test, Numeric(ReadExpression())};
    }
    return {LoopTest::kNone, nullptr};
  }

  DoStmt ReadDo() {
    const int do_line = Next().line;
    DoStmt loop;
    std::tie(loop.pre, loop.pre_condition) = ReadLoopTest();
    ExpectEndOfStatement();
    loop.body = ReadBlock([this] { return AtWord("LOOP"); });
    if (!AtWord("LOOP")) Fail("DO without LOOP", do_line);
    loop.loop_line = Next().line;
    std::tie(loop.post, loop.post_condition) = ReadLoopTest();
    if (loop.pre != LoopTest::kNone && loop.post != LoopTest::kNone) Fail("Expected: end-of-statement");
    return loop;
  }

  ForStmt ReadFor() {
    const int for_line = Next().line;
    ForStmt loop;
    const std::string counter_name = Peek().text;
    loop.counter = ReadTarget();
    if (loop.counter.index || !IsNumeric(loop.counter.type)) Fail("Expected: simple numeric variable");
    Expect("=");
    loop.from = Numeric(ReadExpression());
    ExpectWord("TO");
    loop.to = Numeric(ReadExpression());
    if (AtWord("STEP")) {
      Next();
      loop.step = Numeric(ReadExpression());
    }
    ExpectEndOfStatement();
    loop.body = ReadBlock([this] { return AtWord("NEXT"); });
    if (!AtWord("NEXT")) Fail("FOR without NEXT", for_line);
    loop.next_line = Next().line;
    if (!AtEndOfStatement()) {
      const Token& name = ExpectName();
      if (NameKey(name.text) != NameKey(counter_name)) Fail("NEXT without FOR");
      if (AtSymbol(",")) Fail("vantrun runs NEXT with one variable only");
    }
    return loop;
  }

  DimStmt ReadDim() {
    Next();
    DimStmt dim;
    for (;;) {
      const Token& name = ExpectName();
      if (!AtSymbol("(")) Fail("vantrun runs DIM of arrays only");
      Next();
      DimArray array;
      array.type = TypeOfName(name.text);
      array.slot = ArraySlot(name.text);
      ExprPtr first = Numeric(ReadExpression());
      if (AtWord("TO")) {
        Next();
        array.lower = std::move(first);
        array.upper = Numeric(ReadExpression());
      } else {
        array.upper = std::move(first);
      }
      if (AtSymbol(",")) Fail("vantrun has only arrays of one dimension");
      Expect(")");
      if (AtWord("AS")) Fail("vantrun runs DIM without AS");
      dim.arrays.push_back(std::move(array));
      if (!AtSymbol(",")) return dim;
      Next();
    }
  }

  // --- SUBs -------------------------------------------------------------------
  std::vector<Parameter> ReadParameters() {
    std::vector<Parameter> params;
    if (!AtSymbol("(")) return params;
    Next();
    if (AtSymbol(")")) {
      Next();
      return params;
    }
    for (;;) {
      const Token& name = ExpectName();
      if (AtSymbol("(")) Fail("vantrun has no array parameters");
      for (const Parameter& p : params) {
        if (NameKey(p.name) == NameKey(name.text)) Fail("Duplicate definition");
      }
      params.push_back({name.text, TypeOfName(name.text)});
      if (AtSymbol(")")) {
        Next();
        return params;
      }
      Expect(",");
    }
  }

  void ReadDeclare() {
    Next();
    if (AtWord("FUNCTION")) Fail("vantrun has no FUNCTIONs");
    ExpectWord("SUB");
    const std::string name = ExpectName().text;
    auto params = ReadParameters();
    if (declared_.count(Upper(name)) != 0) Fail("Duplicate definition");
    declared_[Upper(name)] = std::move(params);
  }

  void ReadSub() {
    SubProgram sub;
    sub.line = Next().line;
    sub.name = ExpectName().text;
    if (sub_index_.count(Upper(sub.name)) != 0) Fail("Duplicate definition");
    sub.params = ReadParameters();
    if (AtWord("STATIC")) Next();
    ExpectEndOfStatement();
    scope_ = &sub.scope;
    NameIndex sub_names;
    names_ = &sub_names;
    for (const Parameter& p : sub.params) ScalarSlot(p.name);
    deepest_ = 0;
    sub.body = ReadBlock([] { return false; });
    sub.levels = deepest_;
    if (!AtEndSub()) Fail("SUB without END SUB", sub.line);
    sub.end_line = Next().line;
    Next();
    scope_ = &program_.module_scope;
    names_ = &module_names_;
    sub_index_.emplace(Upper(sub.name), static_cast<int>(program_.subs.size()));
    program_.subs.push_back(std::move(sub));
  }

  // --- after the last line ------------------------------------------------------
  std::optional<int> SubIndex(const std::string& name) const {
    const auto found = sub_index_.find(Upper(name));
    if (found == sub_index_.end()) return std::nullopt;
    return found->second;
  }

  void ResolveCalls(Block& block, std::vector<Failure>& failures, bool at_module_level) {
    for (Stmt& stmt : block) {
      std::visit(
          [&](auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, CallStmt>) {
              const auto index = SubIndex(body.name);
              if (!index) {
                failures.push_back({stmt.line, "Subprogram not defined"});
                return;
              }
              body.sub = *index;
              if (at_module_level && called_.insert(*index).second) program_.called_subs.push_back(*index);
            } else if constexpr (std::is_same_v<T, IfStmt>) {
              ResolveCalls(body.then_block, failures, at_module_level);
              ResolveCalls(body.else_block, failures, at_module_level);
            } else if constexpr (std::is_same_v<T, SelectStmt>) {
              for (auto& clause : body.clauses) ResolveCalls(clause.body, failures, at_module_level);
            } else if constexpr (std::is_same_v<T, DoStmt> || std::is_same_v<T, ForStmt>) {
              ResolveCalls(body.body, failures, at_module_level);
            }
          },
          stmt.body);
    }
  }

  void Resolve() {
    std::vector<Failure> failures;
    ResolveCalls(program_.module, failures, true);
    for (SubProgram& sub : program_.subs) ResolveCalls(sub.body, failures, false);
    for (const SubProgram& sub : program_.subs) {
      auto declared = declared_.find(Upper(sub.name));
      if (declared == declared_.end()) continue;
      const auto& params = declared->second;
      if (params.size() != sub.params.size()) {
        failures.push_back({sub.line, "Argument-count mismatch"});
        continue;
      }
      for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].type != sub.params[i].type) {
          failures.push_back({sub.line, "Parameter type mismatch"});
          break;
        }
      }
    }
    if (!failures.empty()) {
      throw *std::min_element(failures.begin(), failures.end(),
                              [](const Failure& a, const Failure& b) { return a.line < b.line; });
    }
    if (program_.called_subs.empty()) throw Failure{0, "no SUB is called: not a menu written by vantgen"};
  }

  Program& program_;
  std::vector<Token> tokens_;
  Token end_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  int deepest_ = 0;  // the deepest nesting since the current SUB or module statement began
  Scope* scope_ = nullptr;
  NameIndex module_names_;
  NameIndex* names_ = nullptr;  // the current scope's
  std::unordered_map<std::string, int> sub_index_;  // the SUBs read so far, by name in capitals
  std::set<int> called_;  // the SUBs in program_.called_subs
  std::map<std::string, std::vector<Parameter>> declared_;  // DECLAREd SUBs by name
};

}  // namespace

Program ReadProgram(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) {
    // Named at the line that holds the first byte past the limit.
    const auto line = std::count(bytes.begin(), bytes.begin() + kMaxFileBytes, '\n') + 1;
    throw ReadError{static_cast<int>(line), "Out of memory"};
  }
  Program program;
  try {
    program.lines = SplitLines(bytes);
    Reader reader(program);
    try {
      reader.ReadAll();
    } catch (const std::bad_alloc&) {
      throw Failure{reader.CurrentLine(), "Out of memory"};
    } catch (const std::length_error&) {
      throw Failure{reader.CurrentLine(), "Out of memory"};
    }
  } catch (const Failure& failure) {
    throw ReadError{failure.line, failure.message};
  } catch (const std::bad_alloc&) {
    throw ReadError{0, "Out of memory"};
  }
  return program;
}

}  // namespace vantori::basic
