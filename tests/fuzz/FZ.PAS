{ The source of regress/unit_file/seed-unit.zyk: the names the unit_file
  fuzz target's program uses. }
unit FZ;
interface
const K = 3; S = 'text';
type
  T = record a, b: LongInt; c: array[0..7] of Byte end;
  O = object
    n: LongInt;
    constructor Init;
    procedure M(x: LongInt); virtual;
  end;
var v: T;
function G(x: LongInt): LongInt;
procedure Twice;
implementation
constructor O.Init; begin n := 0 end;
procedure O.M(x: LongInt); begin n := n + x end;
function G(x: LongInt): LongInt; begin G := x + K end;
procedure Twice; inline;
asm
  shl dword [v], 1
end;
end.
