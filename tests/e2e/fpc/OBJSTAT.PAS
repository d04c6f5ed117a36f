program ObjStat;
{ objects as variables: fields set by a constructor and by methods,
  methods reading fields by plain name, a function method, a method
  calling another method, fields accessed from outside, and an object
  passed as a var parameter and through a pointer. }
type
  PAccount = ^TAccount;
  TAccount = object
    owner: string[10];
    balance: Integer;
    ops: Integer;
    constructor Init(const who: string; start: Integer);
    procedure Deposit(amount: Integer);
    procedure Withdraw(amount: Integer);
    procedure Transfer(other: PAccount; amount: Integer);
    function Report: string;
  end;

constructor TAccount.Init(const who: string; start: Integer);
begin
  owner := who;
  balance := start;
  ops := 0;
end;

procedure TAccount.Deposit(amount: Integer);
begin
  balance := balance + amount;
  Inc(ops);
end;

procedure TAccount.Withdraw(amount: Integer);
begin
  if amount <= balance then
  begin
    balance := balance - amount;
    Inc(ops);
  end;
end;

procedure TAccount.Transfer(other: PAccount; amount: Integer);
begin
  Withdraw(amount);
  other^.Deposit(amount);
end;

function TAccount.Report: string;
var s: string;
begin
  Str(balance, s);
  Report := owner + ':' + s;
end;

procedure Bonus(var a: TAccount);
begin
  a.Deposit(a.balance div 10);
end;

var
  a, b: TAccount;
begin
  a.Init('alice', 100);
  b.Init('bob', 20);
  a.Deposit(50);
  b.Withdraw(30);
  writeln(a.Report, ' ', b.Report);
  a.Transfer(@b, 70);
  writeln(a.Report, ' ', b.Report, ' ', a.ops, ' ', b.ops);
  Bonus(b);
  writeln(b.balance, ' ', b.ops, ' ', b.owner);
  a.balance := 1;
  writeln(a.Report);
end.
