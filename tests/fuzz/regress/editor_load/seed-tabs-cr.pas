program T;
	begin writeln(1) { comment }
end.