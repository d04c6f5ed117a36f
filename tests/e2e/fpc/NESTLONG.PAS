program NestLong;
{ Overloads with nested routines whose assembler names pass 64 characters:
  their labels, asm labels and typed constants keep apart. }
{$asmmode intel}
function VeryLongOuterRoutineName(alpha, beta: LongInt; gamma: string): LongInt;
  function AnotherQuiteLongNestedRoutineName(delta, epsilon: LongInt): LongInt;
    function YetAnotherDeeplyNestedRoutineName(zeta: LongInt): LongInt;
    const Counter: LongInt = 3;
    label Again;
    var r: LongInt;
    begin
      Counter := Counter + 1;
      asm
        mov eax, [zeta]
      @loop:
        dec eax
        jnz @loop
        mov [r], eax
      end;
      Result := zeta + Counter + r;
      if Result > 100 then goto Again;
      Result := Result + 1;
    Again:
    end;
  begin
    Result := YetAnotherDeeplyNestedRoutineName(delta) + epsilon;
  end;
begin
  Result := AnotherQuiteLongNestedRoutineName(alpha, beta) + Length(gamma);
end;
function VeryLongOuterRoutineName(alpha: LongInt): LongInt;
  function AnotherQuiteLongNestedRoutineName(delta, epsilon: LongInt): LongInt;
    function YetAnotherDeeplyNestedRoutineName(zeta: LongInt): LongInt;
    const Counter: LongInt = 30;
    begin
      Counter := Counter + 1;
      Result := zeta + Counter;
    end;
  begin
    Result := YetAnotherDeeplyNestedRoutineName(delta) + epsilon;
  end;
begin
  Result := AnotherQuiteLongNestedRoutineName(alpha, 1);
end;
begin
  writeln(VeryLongOuterRoutineName(1, 2, 'abc'), ' ', VeryLongOuterRoutineName(1, 2, 'abc'));
  writeln(VeryLongOuterRoutineName(200, 2, 'abc'));
  writeln(VeryLongOuterRoutineName(5), ' ', VeryLongOuterRoutineName(5));
end.
