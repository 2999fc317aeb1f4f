// Expressions: from the loosest operator to the tightest, then constants,
// variables and elements, the built-in functions, and calls of FUNCTIONs
// and DEF FNs. Each expression's type is known when it is read.
#include <algorithm>
#include <cmath>
#include <optional>

#include "basic/builtins/basic_number.h"
#include "basic/program/limits.h"
#include "basic/reader/names.h"
#include "basic/reader/reader_state.h"

namespace vantori::basic {
namespace {

Type FractionResult(Type wider) { return wider == Type::kDouble ? Type::kDouble : Type::kSingle; }

ExprPtr Binary(BinaryOp op, Type type, ExprPtr left, ExprPtr right) {
  auto e = std::make_unique<Expr>();
  e->kind = Expr::Kind::kBinary;
  e->op = op;
  e->type = type;
  e->args.push_back(std::move(left));
  e->args.push_back(std::move(right));
  return e;
}

}  // namespace

ExprPtr Reader::Numeric(ExprPtr e) {
  if (!IsNumeric(e->type)) Fail("Type mismatch");
  return e;
}

ExprPtr Reader::Textual(ExprPtr e) {
  if (IsNumeric(e->type)) Fail("Type mismatch");
  return e;
}

void Reader::Deeper(int levels, const char* message) {
  depth_ += levels;
  deepest_ = std::max(deepest_, depth_ - block_depth_);
  if (depth_ > kMaxNesting) Fail(message);
}

// From the loosest operator to the tightest: IMP, EQV, XOR, OR, AND, NOT,
// the relations, + and -, MOD, \, * and /, the sign, ^.
ExprPtr Reader::ReadExpression() {
  Nested nested(*this, "Expression too complex");
  return ReadLogical(0);
}

ExprPtr Reader::ReadLogical(std::size_t level) {
  static const std::pair<std::string_view, BinaryOp> kLogical[] = {
      {"IMP", BinaryOp::kImp}, {"EQV", BinaryOp::kEqv}, {"XOR", BinaryOp::kXor},
      {"OR", BinaryOp::kOr},   {"AND", BinaryOp::kAnd}};
  if (level == std::size(kLogical)) return ReadNot();
  const auto& [word, op] = kLogical[level];
  Chain chain(*this);
  ExprPtr left = ReadLogical(level + 1);
  while (AtWord(word)) {
    Next();
    chain.Add();
    ExprPtr right = ReadLogical(level + 1);
    left = WholeBinary(op, std::move(left), std::move(right));
  }
  return left;
}

ExprPtr Reader::ReadNot() {
  if (!AtWord("NOT")) return ReadRelation();
  Nested nested(*this, "Expression too complex");
  Next();
  ExprPtr operand = Numeric(ReadNot());
  auto e = std::make_unique<Expr>();
  e->kind = Expr::Kind::kNot;
  e->type = operand->type == Type::kInteger ? Type::kInteger : Type::kLong;
  e->args.push_back(std::move(operand));
  return e;
}

ExprPtr Reader::ReadRelation() {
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

ExprPtr Reader::ReadSum() {
  Chain chain(*this);
  ExprPtr left = ReadModulo();
  while (AtSymbol("+") || AtSymbol("-")) {
    const bool add = Next().text == "+";
    chain.Add();
    ExprPtr right = ReadModulo();
    if (!IsNumeric(left->type) || !IsNumeric(right->type)) {
      // Text joins only with text, and only with +.
      if (!add || IsNumeric(left->type) || IsNumeric(right->type)) Fail("Type mismatch");
      left = Binary(BinaryOp::kAdd, Type::kString, std::move(left), std::move(right));
      continue;
    }
    const Type type = std::max(left->type, right->type);
    left = Binary(add ? BinaryOp::kAdd : BinaryOp::kSubtract, type, std::move(left), std::move(right));
  }
  return left;
}

ExprPtr Reader::ReadModulo() {
  Chain chain(*this);
  ExprPtr left = ReadIntegerDivision();
  while (AtWord("MOD")) {
    Next();
    chain.Add();
    ExprPtr right = ReadIntegerDivision();
    left = WholeBinary(BinaryOp::kModulo, std::move(left), std::move(right));
  }
  return left;
}

ExprPtr Reader::ReadIntegerDivision() {
  Chain chain(*this);
  ExprPtr left = ReadProduct();
  while (AtSymbol("\\")) {
    Next();
    chain.Add();
    ExprPtr right = ReadProduct();
    left = WholeBinary(BinaryOp::kIntegerDivide, std::move(left), std::move(right));
  }
  return left;
}

ExprPtr Reader::ReadProduct() {
  Chain chain(*this);
  ExprPtr left = ReadUnary();
  while (AtSymbol("*") || AtSymbol("/")) {
    const bool multiply = Next().text == "*";
    chain.Add();
    ExprPtr right = Numeric(ReadUnary());
    left = Numeric(std::move(left));
    const Type wider = std::max(left->type, right->type);
    left = Binary(multiply ? BinaryOp::kMultiply : BinaryOp::kDivide, multiply ? wider : FractionResult(wider),
                  std::move(left), std::move(right));
  }
  return left;
}

// A sign binds less tightly than ^ (-2 ^ 2 is -4), and may also stand
// right after ^ (2 ^ -1).
ExprPtr Reader::ReadUnary() {
  Nested nested(*this, "Expression too complex");
  if (AtSymbol("+")) {
    Next();
    return Numeric(ReadUnary());
  }
  if (AtSymbol("-")) {
    Next();
    ExprPtr operand = Numeric(ReadUnary());
    if (operand->kind == Expr::Kind::kNumber) {
      // A negative constant is one constant of the type that holds it:
      // -32768 is an integer, -2147483648 a long.
      operand->number = -operand->number;
      const double n = operand->number;
      if (operand->type == Type::kLong && n == -32768) operand->type = Type::kInteger;
      if (operand->type == Type::kDouble && n == -2147483648.0 && operand->number == std::trunc(n)) {
        operand->type = Type::kLong;
      }
      return operand;
    }
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kNegate;
    e->type = operand->type;
    e->args.push_back(std::move(operand));
    return e;
  }
  return ReadPower();
}

ExprPtr Reader::ReadPower() {
  Chain chain(*this);
  ExprPtr left = ReadPrimary();
  while (AtSymbol("^")) {
    Next();
    chain.Add();
    ExprPtr right = Numeric(AtSymbol("-") || AtSymbol("+") ? ReadUnary() : ReadPrimary());
    left = Numeric(std::move(left));
    const Type type = FractionResult(std::max(left->type, right->type));
    left = Binary(BinaryOp::kPower, type, std::move(left), std::move(right));
  }
  return left;
}


// Operators that work on whole numbers give an integer for two integers
// and a long otherwise; / and ^ give single precision unless a double is
// among their operands.
ExprPtr Reader::WholeBinary(BinaryOp op, ExprPtr left, ExprPtr right) {
  left = Numeric(std::move(left));
  right = Numeric(std::move(right));
  const Type type =
      left->type == Type::kInteger && right->type == Type::kInteger ? Type::kInteger : Type::kLong;
  return Binary(op, type, std::move(left), std::move(right));
}

ExprPtr Reader::ReadPrimary(bool in_print) {
  FailOnErrorToken();
  // NOT may stand where an operand does (3 * NOT 25, -NOT x); it then
  // takes the rest of the expression at its own precedence: 3 * NOT 2 + 1
  // is 3 * NOT (2 + 1).
  if (AtWord("NOT")) return ReadNot();
  const Token& t = Peek();
  auto e = std::make_unique<Expr>();
  if (t.kind == TokenKind::kNumber) {
    Next();
    e->kind = Expr::Kind::kNumber;
    e->type = t.type;
    e->number = t.type == Type::kSingle ? ToSingle(t.number) : t.number;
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
  if (const auto form = FunctionNamed(upper)) {
    if ((form->builtin == Builtin::kTab || form->builtin == Builtin::kSpc) && !in_print) Fail("Expected: expression");
    return ReadFunction(*form);
  }
  FailOnFunctionNotRun(upper);
  if (IsKeyword(upper)) Fail("Expected: expression");
  if (const auto found = procedure_index_.find(Upper(BaseKey(t.text))); found != procedure_index_.end()) {
    const SubProgram& sub = program_.subs[static_cast<std::size_t>(found->second)];
    if (sub.kind != SubProgram::Kind::kSub) return ReadProcedureCall(found->second);
  }
  return PlaceExpr(ReadPlace());
}

std::vector<ExprPtr> Reader::ReadSubscripts() {
  Expect("(");
  std::vector<ExprPtr> indexes;
  for (;;) {
    indexes.push_back(Numeric(ReadExpression()));
    if (!AtSymbol(",")) break;
    Next();
  }
  Expect(")");
  return indexes;
}

// The arguments one argument stands for: a variable, an element or a whole
// array "a()" not in parentheses is passed by reference; a record is each of
// its fields passed by reference.
void Reader::ReadArguments(std::vector<Argument>& args) {
  if (Peek().kind == TokenKind::kWord && AtSymbol("(", 1) && AtSymbol(")", 2) && !IsKeyword(Upper(Peek().text))) {
    const Token& written = Next();
    Next();
    Next();
    const Name name = NameOf(written.text);
    const std::string record = HasSuffix(written.text) ? std::string() : RecordOf(BaseKey(written.text));
    std::vector<Leaf> leaves;
    if (record.empty()) {
      leaves.push_back(Leaf{"", name.type, name.fixed});
    } else {
      RecordLeaves(record, "", leaves);
    }
    for (const Leaf& leaf : leaves) {
      Argument arg;
      arg.value = std::make_unique<Expr>();
      arg.value->kind = Expr::Kind::kArray;
      arg.value->type = leaf.type;
      arg.value->slot = ArraySlot(record.empty() ? name : Name{leaf.type, NameKey(BaseKey(written.text) + leaf.path, leaf.type), leaf.fixed});
      arg.by_reference = true;
      args.push_back(std::move(arg));
    }
    return;
  }
  if (AtRecordName()) {
    const std::size_t end = PlaceEnd();
    const Token& after = end < tokens_.size() ? tokens_[end] : end_;
    const bool alone = after.kind == TokenKind::kEndOfLine ||
                       (after.kind == TokenKind::kSymbol && (after.text == "," || after.text == ")" || after.text == ":")) ||
                       (after.kind == TokenKind::kWord && Upper(after.text) == "ELSE");
    if (alone) {
      PlaceRef place = ReadPlace();
      if (place.record.empty()) {
        args.push_back(Argument{PlaceExpr(std::move(place)), true});
        return;
      }
      std::vector<Leaf> leaves;
      RecordLeaves(place.record, "", leaves);
      for (const Leaf& leaf : leaves) args.push_back(Argument{LeafExpr(place, leaf), true});
      return;
    }
  }
  Argument arg;
  const bool parenthesized = AtSymbol("(");
  arg.value = ReadExpression();
  const auto kind = arg.value->kind;
  // A CONST name is passed as a copy: nothing a procedure does to its
  // parameter may change the constant.
  const bool constant = kind == Expr::Kind::kVariable &&
                        IsConstant(scope_->scalar_names[static_cast<std::size_t>(arg.value->slot)]);
  arg.by_reference = !parenthesized && !constant && (kind == Expr::Kind::kVariable || kind == Expr::Kind::kElement);
  args.push_back(std::move(arg));
}

// A FUNCTION or a DEF FN in an expression; the arguments are checked
// against its parameters once the whole file is read.
ExprPtr Reader::ReadProcedureCall(int procedure) {
  const Token& written = Next();
  const SubProgram& sub = program_.subs[static_cast<std::size_t>(procedure)];
  if (HasSuffix(written.text) && TypeOfSuffix(written.text.back()) != sub.result) Fail("Duplicate definition");
  auto e = std::make_unique<Expr>();
  e->kind = Expr::Kind::kCall;
  e->type = sub.result;
  e->procedure = procedure;
  if (AtSymbol("(")) {
    Next();
    std::vector<Argument> args;
    for (;;) {
      ReadArguments(args);
      if (!AtSymbol(",")) break;
      Next();
    }
    for (Argument& arg : args) {
      e->args.push_back(std::move(arg.value));
      e->by_reference.push_back(arg.by_reference && sub.kind == SubProgram::Kind::kFunction);
    }
    Expect(")");
  }
  PendingFunctionCall pending{e->procedure, written.line, {}};
  for (std::size_t i = 0; i < e->args.size(); ++i) {
    auto shape = std::make_unique<Expr>();
    shape->kind = e->args[i]->kind;
    shape->type = e->args[i]->type;
    pending.shapes.push_back(Argument{std::move(shape), e->by_reference[i]});
  }
  function_calls_.push_back(std::move(pending));
  return e;
}

ExprPtr Reader::ReadFunction(const FunctionForm& form) {
  Next();
  auto e = std::make_unique<Expr>();
  e->kind = Expr::Kind::kBuiltin;
  e->builtin = form.builtin;
  e->type = form.result;
  if (form.args.empty()) return e;
  // A function whose arguments may all be left out (RND) may go without
  // its parentheses.
  if (form.args[0] >= 'a' && form.args[0] <= 'z' && !AtSymbol("(")) return e;
  Expect("(");
  for (std::size_t i = 0; i < form.args.size(); ++i) {
    const char kind = form.args[i];
    const bool optional = kind >= 'a' && kind <= 'z';
    if (i > 0) {
      if (optional && AtSymbol(")")) break;
      if (!AtSymbol(",") && AtSymbol(")")) Fail("Argument-count mismatch");
      Expect(",");
    }
    if (kind == 'A') {
      const Token& written = ExpectName();
      Name name = NameOf(written.text);
      // An array of records: its first field's array has its bounds.
      if (const std::string record = HasSuffix(written.text) ? std::string() : RecordOf(BaseKey(written.text));
          !record.empty()) {
        std::vector<Leaf> leaves;
        RecordLeaves(record, "", leaves);
        name = Name{leaves[0].type, NameKey(BaseKey(written.text) + leaves[0].path, leaves[0].type), leaves[0].fixed};
      }
      auto array = std::make_unique<Expr>();
      array->kind = Expr::Kind::kArray;
      array->type = name.type;
      array->slot = ArraySlot(name);
      e->args.push_back(std::move(array));
      continue;
    }
    // A file number may be written with its # (INPUT$(n, #1), EOF(#1)).
    if ((kind == 'N' || kind == 'n') && AtSymbol("#")) Next();
    if (form.builtin == Builtin::kLen && AtRecordName()) {
      // LEN of a record: the bytes of its fields.
      const std::size_t end = PlaceEnd();
      if (end < tokens_.size() && tokens_[end].kind == TokenKind::kSymbol && tokens_[end].text == ")") {
        PlaceRef place = ReadPlace();
        if (!place.record.empty()) {
          Expect(")");
          auto size = std::make_unique<Expr>();
          size->kind = Expr::Kind::kNumber;
          size->type = Type::kInteger;
          size->number = RecordSize(place.record);
          return size;
        }
        ExprPtr field = PlaceExpr(std::move(place));
        if (IsNumeric(field->type)) {
          static constexpr int kSizes[] = {0, 2, 4, 4, 8};
          Expect(")");
          auto size = std::make_unique<Expr>();
          size->kind = Expr::Kind::kNumber;
          size->type = Type::kInteger;
          size->number = kSizes[static_cast<int>(field->type)];
          return size;
        }
        e->args.push_back(std::move(field));
        break;
      }
    }
    ExprPtr arg = ReadExpression();
    if (form.builtin == Builtin::kLen && IsNumeric(arg->type) &&
        (arg->kind == Expr::Kind::kVariable || arg->kind == Expr::Kind::kElement)) {
      // LEN of a numeric variable: the bytes its type takes.
      static constexpr int kSizes[] = {0, 2, 4, 4, 8};
      Expect(")");
      auto size = std::make_unique<Expr>();
      size->kind = Expr::Kind::kNumber;
      size->type = Type::kInteger;
      size->number = kSizes[static_cast<int>(arg->type)];
      return size;
    }
    if (kind == 'S' || kind == 's') arg = Textual(std::move(arg));
    if (kind == 'N' || kind == 'n') arg = Numeric(std::move(arg));
    e->args.push_back(std::move(arg));
  }
  if (AtSymbol(",")) Fail("Argument-count mismatch");
  Expect(")");
  if (form.builtin == Builtin::kInstr) {
    // INSTR(text, part) or INSTR(start, text, part).
    const bool with_start = e->args.size() == 3;
    if (with_start != IsNumeric(e->args[0]->type)) Fail("Type mismatch");
  }
  if (form.result_of_argument) e->type = e->args[0]->type;
  if (form.builtin >= Builtin::kSqr && form.builtin <= Builtin::kExp && e->args[0]->type == Type::kDouble) {
    e->type = Type::kDouble;
  }
  return e;
}

}  // namespace vantori::basic
